// Canvases on the screen: scale factors, screen changes, camera canvases and the conversions the
// world-following HUD uses.
#include <gtest/gtest.h>

#include <cmath>

#include "ViewFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {
namespace {

// Checks how a canvas maps its design units to screen pixels, and how points travel between world,
// screen and local space. Each test builds its canvas through the ViewTest helpers on a 540 x 960
// screen, changes the screen, scale mode or camera, and reads the results back. Where the screen
// size or a canvas camera changes, a frame is stepped before the results are read. The last two
// tests place an element and convert its position through a camera.
class CanvasTest : public testing::ViewTest {};

TEST_F(CanvasTest, TheScaleFactorFollowsTheScreenAgainstTheDesignSize) {
    Canvas* canvas = MakeCanvas("Canvas");
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
    RectTransform* root = canvas->Owner()->GetComponent<RectTransform>();
    EXPECT_EQ(root->Size(), glm::vec2(1080, 1920));

    // A wider window: width and height are blended half and half on a log scale.
    GetView().GetScreen().SetSize(1000, 960);
    harness_.StepFrames(1);
    // The square root is the half-and-half log blend: sqrt(0.926 * 0.5) is about 0.680. The root
    // is then about 1470 units wide, which times 0.680 gives back the 1000 pixels.
    EXPECT_NEAR(canvas->ScaleFactor(), std::sqrt((1000.0f / 1080) * (960.0f / 1920)), 1e-5f);
    EXPECT_NEAR(root->Width() * canvas->ScaleFactor(), 1000, 1e-2f);
    // A match of 1 weighs height alone, 960 / 1920 = 0.5, and the width ratio drops out. No frame
    // is stepped from here on, so the getter has to reflect the setters at once.
    canvas->SetMatchWidthOrHeight(1);
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
    canvas->SetScaleMode(CanvasScaleMode::ConstantPixelSize);
    canvas->SetConstantScaleFactor(2);
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 2);
}

TEST_F(CanvasTest, SafeAreaAndDpiAreInjectable) {
    Screen& screen = GetView().GetScreen();
    EXPECT_EQ(screen.SafeArea(), (Rect{0, 0, 540, 960}));
    screen.SetSafeArea(Rect{0, 40, 540, 880});
    screen.SetDpi(320);
    EXPECT_EQ(Screen::Current().SafeArea(), (Rect{0, 40, 540, 880}));
    EXPECT_FLOAT_EQ(Screen::Current().Dpi(), 320);
    screen.SetDpi(-1);  // refused
    EXPECT_FLOAT_EQ(Screen::Current().Dpi(), 320);
}

TEST_F(CanvasTest, ACameraCanvasFillsItsCameraAndConvertsBothWays) {
    Object* uiCameraObject = Object::Create("UI Camera");
    // The camera stands away from the world origin, so a conversion that ignored its position
    // would miss the checks below.
    uiCameraObject->Tf().SetPosition({100, 50, 0});
    auto* uiCamera = uiCameraObject->AddComponent<Camera>();
    uiCamera->SetOrthographicSize(5);
    Canvas* canvas = MakeCanvas("UIGame");
    canvas->SetRenderMode(CanvasRenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(uiCamera);
    harness_.StepFrames(1);
    RectTransform* badge =
        MakeRect(canvas->Owner(), "badge", glm::vec2(0.5f), glm::vec2(0.5f), {100, 200}, {50, 50});
    auto corners = RectTransformUtility::ScreenCorners(*badge);
    ASSERT_TRUE(corners);
    glm::vec2 centre = ((*corners)[0] + (*corners)[2]) * 0.5f;
    // At a scale factor of 0.5 the anchored position {100, 200} is 50 and 100 pixels from the
    // screen centre (270, 480), giving (320, 580). The same pixel is fed back through
    // ScreenToWorld below.
    EXPECT_NEAR(centre.x, 270 + 50, 1e-2f);
    EXPECT_NEAR(centre.y, 480 + 100, 1e-2f);
    glm::vec3 world = canvas->ScreenToWorld({320, 580});
    EXPECT_NEAR(world.x, badge->Tf().Position().x, 1e-3f);
    EXPECT_NEAR(world.y, badge->Tf().Position().y, 1e-3f);
    // Without its camera the canvas falls back to an overlay.
    uiCamera->SetEnabled(false);
    EXPECT_TRUE(canvas->IsOverlay());
}

TEST_F(CanvasTest, AHudElementFollowsAWorldPointThroughTheMainCamera) {
    Object* cameraObject = Object::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetOrthographicSize(8);
    Canvas* canvas = MakeCanvas("Hud");
    RectTransform* root = canvas->Owner()->GetComponent<RectTransform>();
    RectTransform* hp = MakeRect(canvas->Owner(), "hp", glm::vec2(0.5f), glm::vec2(0.5f), {0, 0}, {80, 20});

    const glm::vec3 monster{1.5f, -2.0f, 0};
    glm::vec2 screen = RectTransformUtility::WorldToScreenPoint(camera, monster);
    // An orthographic size of 8 is half the visible height, so 960 pixels cover 16 world units at
    // 60 pixels a unit: 1.5 becomes 90 and -2 becomes -120.
    EXPECT_NEAR(screen.x, 270 + 90, 1e-3f);
    EXPECT_NEAR(screen.y, 480 - 120, 1e-3f);
    auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*root, screen);
    ASSERT_TRUE(local);
    hp->SetAnchoredPosition(*local);
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*hp, screen));
    // The element is 80 units wide, which is 40 pixels, so its right edge is 20 pixels from the
    // centre and a point 30 pixels away is outside.
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*hp, screen + glm::vec2(30, 0)));
}

}  // namespace
}  // namespace engine
