// The battle camera's zoom: a new zoom completes the running one first, and the zooms play on
// real time, the same at every game speed.
#include "battle/world/GameCameraController.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"

namespace {

// Absolute tolerance for sizes and distances. The half-way checks also use it to keep clear of
// both end values.
constexpr float kEps = 1e-4f;

class GameCameraControllerTest : public ::testing::Test {
protected:
    // The rig carries the battle camera, as in the battle scene.
    GameCameraControllerTest() {
        engine::Object* rig = engine::Object::Create("CameraRig");
        rig->Tf().SetPosition(kOrigin);
        battleCam = rig->AddComponent<engine::Camera>();
        battleCam->SetOrthographicSize(kOriginSize);
        letterBox = engine::Object::Create("LetterBox")->AddComponent<engine::Camera>();
        letterBox->SetOrthographicSize(kLetterBoxSize);
        controller = rig->AddComponent<GameCameraController>();
        controller->cam = battleCam;
        controller->letterBoxCam = letterBox;
        // Init comes last, once the cameras are assigned and the rig and sizes are set. The values
        // in place at this call are the ones the tests expect back after a zoom-out.
        controller->Init();
    }
    // The time scale is global and outlives the fixture. The speed test ends at 3, which would
    // otherwise carry over into later tests.
    ~GameCameraControllerTest() override { engine::Time::SetScale(1.0f); }

    glm::vec3 RigPosition() const { return controller->Owner()->Tf().Position(); }
    // The letter box is left out on purpose: when a zoom-in cuts off a zoom-out, the battle camera
    // is at its origin while the letter box still reads 1.
    void ExpectAtOrigin() const {
        EXPECT_NEAR(battleCam->OrthographicSize(), kOriginSize, kEps);
        EXPECT_NEAR(glm::distance(RigPosition(), kOrigin), 0.0f, kEps);
    }

    static constexpr glm::vec3 kOrigin{0.5f, 1.0f, -10.0f};
    static constexpr float kOriginSize = 8.0f;
    static constexpr float kLetterBoxSize = 6.0f;

    engine::testing::Harness harness;
    engine::Camera* battleCam = nullptr;
    engine::Camera* letterBox = nullptr;
    GameCameraController* controller = nullptr;
};

TEST_F(GameCameraControllerTest, AZoomInDuringAZoomOutCompletesTheZoomOutFirst) {
    controller->ZoomIn(3.0f, glm::vec3(2.0f, -4.0f, 7.0f), 1.0f);
    // The extra 0.1 s carries the one-second zoom past its end, so the final values can be
    // compared.
    harness.StepSeconds(1.1);
    EXPECT_NEAR(battleCam->OrthographicSize(), 3.0f, kEps);
    EXPECT_NEAR(glm::distance(RigPosition(), glm::vec3(2.0f, -4.0f, -10.0f)), 0.0f, kEps)
        << "z is the rig's depth";
    EXPECT_FLOAT_EQ(letterBox->OrthographicSize(), 1.0f);

    controller->ZoomOut(1.0f);
    harness.StepSeconds(0.5);
    ASSERT_GT(battleCam->OrthographicSize(), 3.0f + kEps);
    ASSERT_LT(battleCam->OrthographicSize(), kOriginSize - kEps) << "the zoom-out is half way";
    EXPECT_FLOAT_EQ(letterBox->OrthographicSize(), 1.0f) << "the letter box returns only when the move ends";

    // The new zoom starts from the zoom-out's end, not from where it was interrupted.
    controller->ZoomIn(4.0f, glm::vec3(-1.0f, 2.0f, 0.0f), 1.0f);
    // No frame is stepped after ZoomIn, so the call itself must have put the rig and size at the
    // zoom-out's end. The new zoom's own movement begins with the next frames.
    ExpectAtOrigin();
    EXPECT_FLOAT_EQ(letterBox->OrthographicSize(), 1.0f);
    harness.StepSeconds(1.1);
    EXPECT_NEAR(battleCam->OrthographicSize(), 4.0f, kEps);
    EXPECT_NEAR(glm::distance(RigPosition(), glm::vec3(-1.0f, 2.0f, -10.0f)), 0.0f, kEps);

    // A zoom-out cut short by Fin still gives the letter box back.
    controller->ZoomOut(1.0f);
    // Three frames only begin the one-second move, so the origin values checked next can come only
    // from Fin.
    harness.StepFrames(3);
    controller->Fin();
    ExpectAtOrigin();
    EXPECT_FLOAT_EQ(letterBox->OrthographicSize(), kLetterBoxSize);
}

TEST_F(GameCameraControllerTest, ZoomsTakeTheSameRealTimeAtEveryGameSpeed) {
    // Speed 0 is a stopped game, where a zoom on scaled time would never move. Each pass ends back
    // at the origin, so the next speed starts from the same state.
    for (float speed : {0.0f, 1.0f, 3.0f}) {
        SCOPED_TRACE(speed);
        engine::Time::SetScale(speed);
        controller->ZoomIn(3.0f, glm::vec3(1.0f, 1.0f, 0.0f), 1.0f);
        harness.StepSeconds(0.5);
        EXPECT_GT(battleCam->OrthographicSize(), 3.0f + kEps);
        EXPECT_LT(battleCam->OrthographicSize(), kOriginSize - kEps);
        // 0.5 s and 0.6 s add up to 1.1 s, just past the zoom's one second at every speed.
        harness.StepSeconds(0.6);
        EXPECT_NEAR(battleCam->OrthographicSize(), 3.0f, kEps);
        EXPECT_NEAR(glm::distance(RigPosition(), glm::vec3(1.0f, 1.0f, -10.0f)), 0.0f, kEps);

        controller->ZoomOut(0.2f);
        harness.StepSeconds(0.3);
        ExpectAtOrigin();
        EXPECT_FLOAT_EQ(letterBox->OrthographicSize(), kLetterBoxSize);
    }
}

TEST_F(GameCameraControllerTest, ARigDestroyedDuringAZoomOutEndsItQuietly) {
    controller->ZoomIn(3.0f, glm::vec3(0.0f), 0.1f);
    harness.StepSeconds(0.2);
    controller->ZoomOut(1.0f);
    harness.StepFrames(2);
    engine::Object::Destroy(controller->Owner());
    // Runs past the full second the zoom-out would have taken. The letter box has its own object,
    // so it outlives the rig and can still be read: it stays at 1 instead of returning to 6.
    harness.StepSeconds(1.2);
    EXPECT_FLOAT_EQ(letterBox->OrthographicSize(), 1.0f) << "no completion runs for a destroyed rig";
}

}  // namespace
