// Orthographic camera conversions between world, viewport and screen.
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "../ui/ViewFixture.h"

namespace engine {
namespace {

// The fixture puts one tagged camera at (10, 20) over a 540 x 960 screen, so the tests can compare
// each conversion with numbers worked out by hand.
class CameraTest : public testing::ViewTest {
protected:
    CameraTest() {
        Object* object = Object::Create("Main Camera");
        object->SetTag("MainCamera");
        object->Tf().SetPosition({10, 20, -10});
        camera_ = object->AddComponent<Camera>();
        camera_->SetOrthographicSize(8);  // 16 units tall on a 960-pixel screen: 60 pixels a unit
    }
    Camera* camera_;
};

TEST_F(CameraTest, WorldViewportAndScreenAgree) {
    EXPECT_EQ(Camera::Main(), camera_);
    EXPECT_FLOAT_EQ(camera_->PixelsPerUnit(), 60.0f);
    glm::vec3 center = camera_->WorldToScreenPoint({10, 20, 0});
    EXPECT_NEAR(center.x, 270, 1e-3f);
    EXPECT_NEAR(center.y, 480, 1e-3f);
    // Half the view is 8 units high and 8 * 540 / 960 = 4.5 wide, so this point is the top-right
    // corner.
    glm::vec3 viewport = camera_->WorldToViewportPoint({10 + 4.5f, 20 + 8, 0});
    EXPECT_NEAR(viewport.x, 1.0f, 1e-5f);
    EXPECT_NEAR(viewport.y, 1.0f, 1e-5f);
    // Screen y grows upward: pixel (0, 0) is the lower-left corner, world (5.5, 12).
    glm::vec3 world = camera_->ScreenToWorldPoint({0, 0, 0});
    EXPECT_NEAR(world.x, 10 - 4.5f, 1e-4f);
    EXPECT_NEAR(world.y, 20 - 8, 1e-4f);
    // The first point lies outside the view, at pixel (-150, -840), so the round trip also fails
    // if a conversion clamps.
    for (glm::vec3 p : {glm::vec3(3, -2, 0), glm::vec3(12.25f, 27.5f, 0)}) {
        glm::vec3 back = camera_->ScreenToWorldPoint(camera_->WorldToScreenPoint(p));
        EXPECT_NEAR(back.x, p.x, 1e-4f);
        EXPECT_NEAR(back.y, p.y, 1e-4f);
    }
}

TEST_F(CameraTest, AViewportPartScalesTheConversions) {
    camera_->SetViewport({0.5f, 0, 0.5f, 0.5f});  // the lower-right quarter: 270 x 480 pixels
    // The camera's position lands mid-part: 270 + 270 / 2 = 405 and 480 / 2 = 240.
    glm::vec3 center = camera_->WorldToScreenPoint({10, 20, 0});
    EXPECT_NEAR(center.x, 405, 1e-3f);
    EXPECT_NEAR(center.y, 240, 1e-3f);
    // The part's 480 pixels now hold the 16 units.
    EXPECT_FLOAT_EQ(camera_->PixelsPerUnit(), 30.0f);
}

TEST_F(CameraTest, OnlyATaggedEnabledCameraIsMain) {
    camera_->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    camera_->SetEnabled(true);
    // This camera is enabled but untagged, so it counts in All() without becoming Main().
    Object::Create("Other")->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), camera_);
    EXPECT_EQ(Camera::All().size(), 2u);
}

}  // namespace
}  // namespace engine
