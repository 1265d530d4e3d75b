// Following a world transform through the two cameras: the target's place in the game camera's
// view becomes the same place in the UI camera's view, in whole units.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "battle/hud/HPBar.h"
#include "battle/hud/HPBarController.h"
#include "battle/hud/UIFollowTarget.h"
#include "battle/hud/UIWorldCamera.h"
#include "battle/hud/unit/HudTestWorld.h"
#include "engine/render/Camera.h"

namespace {

using hudtest::HudWorld;

// Sets up two orthographic cameras of different scale and position and one target. The tests place
// the target in world units and expect the follower at 1000 + 100 * x and 100 * y, rounded.
class FollowTargetTest : public HudWorld {
protected:
    FollowTargetTest() {
        // The game camera sees 10 units of height around the origin; the UI camera sees 1000
        // units around (1000, 0): a world unit is 100 UI units.
        engine::Object* game = engine::Object::Create("GameCamera");
        game->Tf().SetPosition(glm::vec3(0.0f, 0.0f, -10.0f));
        mainCam = game->AddComponent<engine::Camera>();
        // The orthographic size is half the visible height, so 5 here and 500 for the UI camera
        // give views of 10 and 1000 units.
        mainCam->SetOrthographicSize(5.0f);
        engine::Object* ui = engine::Object::Create("UICamera");
        ui->Tf().SetPosition(glm::vec3(1000.0f, 0.0f, -10.0f));
        uiCam = ui->AddComponent<engine::Camera>();
        uiCam->SetOrthographicSize(500.0f);
        target = engine::Object::Create("target");
    }
    // Hands over the cameras explicitly, so these tests do not depend on how a follower finds them
    // itself.
    UIFollowTarget* Follower() {
        auto* follower = engine::Object::Create("element")->AddComponent<UIFollowTarget>();
        follower->SetCameras(mainCam, uiCam);
        return follower;
    }

    engine::Camera* mainCam = nullptr;
    engine::Camera* uiCam = nullptr;
    engine::Object* target = nullptr;
};

TEST_F(FollowTargetTest, PlacesAtOnceAndRoundsToWholeUnits) {
    struct Case {
        glm::vec3 world;
        glm::vec3 expected;
    };
    // In the second case 2.0037 becomes 1200.37 and rounds to 1200, while -1.0062 becomes -100.62
    // and rounds to -101. The depth of 3 is dropped. In the third, 999.6 rounds up to 1000 and 0.6
    // to 1.
    for (const Case& c : {Case{{2.0f, 1.0f, 0.0f}, {1200.0f, 100.0f, 0.0f}},
                          Case{{2.0037f, -1.0062f, 3.0f}, {1200.0f, -101.0f, 0.0f}},
                          Case{{-0.004f, 0.006f, 0.0f}, {1000.0f, 1.0f, 0.0f}}}) {
        SCOPED_TRACE(testing::Message() << c.world.x << ", " << c.world.y);
        target->Tf().SetPosition(c.world);
        UIFollowTarget* follower = Follower();
        // No frame is stepped afterwards, so the placing has to happen within this call.
        follower->SetTarget(&target->Tf());
        const glm::vec3 placed = follower->Tf().LocalPosition();
        EXPECT_FLOAT_EQ(placed.x, c.expected.x);
        EXPECT_FLOAT_EQ(placed.y, c.expected.y);
        EXPECT_FLOAT_EQ(placed.z, 0.0f);
    }
}

TEST_F(FollowTargetTest, KeepsFollowingEachFrameAndIgnoresANullTarget) {
    UIFollowTarget* follower = Follower();
    follower->SetTarget(&target->Tf());
    // Moved after SetTarget, so only the per-frame update can bring the follower to 1000 - 300 =
    // 700 and 200.
    target->Tf().SetPosition(glm::vec3(-3.0f, 2.0f, 0.0f));
    harness.StepFrames(1);
    EXPECT_FLOAT_EQ(follower->Tf().LocalPosition().x, 700.0f);
    EXPECT_FLOAT_EQ(follower->Tf().LocalPosition().y, 200.0f);

    // A HUD element given no target keeps the one it has.
    auto* element = engine::Object::Create("bar")->AddComponent<UI::HPBar>();
    element->follow = follower;
    element->SetFollowTarget(nullptr);
    EXPECT_EQ(follower->Target(), &target->Tf());
}

TEST_F(FollowTargetTest, NothingMovesWithoutBothCamerasOrOnceTheTargetIsGone) {
    UIFollowTarget* follower = Follower();
    // An arbitrary place that no projection of the target would give, so any move would be
    // noticed.
    follower->Tf().SetLocalPosition(glm::vec3(5.0f, 6.0f, 0.0f));
    follower->SetCameras(mainCam, nullptr);
    follower->SetTarget(&target->Tf());
    harness.StepFrames(1);
    EXPECT_EQ(follower->Tf().LocalPosition(), glm::vec3(5.0f, 6.0f, 0.0f));

    // The target is not set again: the follower kept it while a camera was lacking and now moves
    // to the projected origin.
    follower->SetCameras(mainCam, uiCam);
    harness.StepFrames(1);
    EXPECT_EQ(follower->Tf().LocalPosition(), glm::vec3(1000.0f, 0.0f, 0.0f));
    // The reference to the target then reads as null, and the follower stays at its last place
    // instead of jumping.
    engine::Object::Destroy(target);
    harness.StepFrames(2);
    EXPECT_EQ(follower->Target(), nullptr);
    EXPECT_EQ(follower->Tf().LocalPosition(), glm::vec3(1000.0f, 0.0f, 0.0f));
}

TEST_F(FollowTargetTest, PooledBarFindsTheGameCameraAndTheWorldUICameraOnItsOwn) {
    // The tag marks the game camera, and the component on the other object makes it the one
    // UIWorldCamera::cam() returns. Both are in place before the bar is taken from its pool.
    mainCam->Owner()->SetTag("MainCamera");
    uiCam->Owner()->AddComponent<UIWorldCamera>();
    ASSERT_EQ(UIWorldCamera::cam(), uiCam);
    target->Tf().SetPosition(glm::vec3(1.0f, -2.0f, 0.0f));
    auto* controller = target->AddComponent<UI::HPBarController>();
    controller->Activate();  // the bar is enabled by its pool before any camera is set on it
    ASSERT_NE(controller->bar(), nullptr);
    UIFollowTarget& follower = *controller->bar()->follow.Get();
    EXPECT_EQ(follower.mainCam(), mainCam);
    EXPECT_EQ(follower.uiCam(), uiCam);
    // 1000 + 1 * 100 and -2 * 100, reached without stepping a frame after the activation.
    EXPECT_FLOAT_EQ(follower.Tf().LocalPosition().x, 1100.0f);
    EXPECT_FLOAT_EQ(follower.Tf().LocalPosition().y, -200.0f);
}

}  // namespace
