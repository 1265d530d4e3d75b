// The canvas's point helpers: a world point to the canvas's screen and back at two camera sizes
// and two screen sizes, the rectangle's corners on screen, and screen points onto a rectangle
// through the world-space UI camera.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>

#include "UITestScreens.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "foundation/Port.h"
#include "ui/UIWorldCameraPort.h"

namespace {

using engine::Object;

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class FixedCamera : public UIWorldCameraPort {
public:
    explicit FixedCamera(engine::Camera* camera) : camera_(camera) {}
    engine::Camera* cam() override { return camera_; }

private:
    engine::Camera* camera_;
};

class UICanvasPointsTest : public uitest::UIFixture {
protected:
    UICanvasPointsTest() {
        Object* object = Object::Create("WorldCam");
        object->Tf().SetPosition({1.0f, 2.0f, -10.0f});
        camWorld = object->AddComponent<engine::Camera>();
    }
    void SetScreen(int width, int height) {
        harness.GetView()->GetScreen().SetSize(width, height);
        harness.StepFrames(1);  // the canvas sizes itself to the screen
    }

    engine::Camera* camWorld = nullptr;
};

TEST_F(UICanvasPointsTest, AWorldPointGoesToTheCanvasScreenAndBackAtEveryCameraAndScreenSize) {
    ASSERT_NE(game, nullptr);
    struct Case {
        float orthographicSize;
        int width, height;
    };
    for (const Case& c :
         {Case{5.0f, 540, 960}, Case{5.0f, 1080, 1920}, Case{12.5f, 540, 960}, Case{12.5f, 1080, 1920}}) {
        SCOPED_TRACE(testing::Message() << c.orthographicSize << " at " << c.width << "x" << c.height);
        SetScreen(c.width, c.height);
        camWorld->SetOrthographicSize(c.orthographicSize);
        const float scale = game->ScaleFactor();

        // The world camera's centre is the middle of the screen, in canvas units.
        const glm::vec3 centre = game->WorldToScreenPos(*camWorld, {1.0f, 2.0f, 0.0f});
        EXPECT_NEAR(centre.x, c.width * 0.5f / scale, 1e-3f);
        EXPECT_NEAR(centre.y, c.height * 0.5f / scale, 1e-3f);
        for (const glm::vec3 world :
             {glm::vec3(1.0f, 2.0f, 0.0f), glm::vec3(3.5f, -2.0f, 0.0f), glm::vec3(-1.75f, 8.0f, 0.0f)}) {
            SCOPED_TRACE(testing::Message() << world.x << "," << world.y);
            const glm::vec3 onCanvas = game->WorldToScreenPos(*camWorld, world);
            const glm::vec3 pixels = onCanvas * scale;
            ExpectNear(pixels, camWorld->WorldToScreenPoint(world), 1e-2f);
            // The depth counts from the camera (at z -10): 10 puts the point back on the z 0 plane.
            ExpectNear(game->ScreenToWorldPos(*camWorld, pixels, 10.0f), world, 1e-3f);
            const glm::vec3 viewport = game->ScreenToViewport(*camWorld, pixels);
            EXPECT_NEAR(viewport.x, camWorld->WorldToViewportPoint(world).x, 1e-5f);
        }
    }
}

TEST_F(UICanvasPointsTest, CornersOnScreenAreTheRectanglesScreenCornersInCanvasUnits) {
    SetScreen(1080, 1920);
    ASSERT_NE(game->rt.Get(), nullptr);
    const engine::RectTransform& rect = *game->rt;
    glm::vec3 corners[4];
    game->CalcPosOnScreen(rect, corners);
    const std::optional<std::array<glm::vec2, 4>> expected =
        engine::RectTransformUtility::ScreenCorners(rect);
    ASSERT_TRUE(expected.has_value());
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(corners[i].x * game->ScaleFactor(), (*expected)[i].x, 1e-2f);
        EXPECT_NEAR(corners[i].y * game->ScaleFactor(), (*expected)[i].y, 1e-2f);
    }
}

TEST_F(UICanvasPointsTest, AScreenPointLandsOnTheRectanglesPlaneThroughTheWorldSpaceUICamera) {
    Object* holder = Object::Create("UIWorldCam");
    holder->Tf().SetPosition({0.0f, 0.0f, -20.0f});
    engine::Camera* uiCam = holder->AddComponent<engine::Camera>();
    uiCam->SetOrthographicSize(8.0f);
    Object* panel = Object::Create("Panel");
    panel->Tf().SetPosition({0.5f, -1.0f, 3.0f});
    engine::RectTransform* rect = panel->AddComponent<engine::RectTransform>();

    {
        ScopedPort<UIWorldCameraPort> port(std::make_shared<FixedCamera>(uiCam));
        const glm::vec3 onPlane = rect->Tf().TransformPoint({2.0f, 1.5f, 0.0f});
        const glm::vec3 screen = uiCam->WorldToScreenPoint(onPlane);
        ExpectNear(UICanvas::ScreenToUIWorldPos(*rect, {screen.x, screen.y}), onPlane, 1e-3f);
    }
    // Without the battle HUD's camera the screen point is taken as an overlay point, and said so.
    ExpectNear(UICanvas::ScreenToUIWorldPos(*rect, {40.0f, 60.0f}), {40.0f, 60.0f, 3.0f}, 1e-3f);
    EXPECT_TRUE(harness.LogLines().Contains("has not installed its world-space UI camera"));
}

}  // namespace
