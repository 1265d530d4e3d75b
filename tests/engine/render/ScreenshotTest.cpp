// Offscreen frames: a small scene drawn with the software renderer, checked pixel by pixel.
#include <gtest/gtest.h>

#include "../ui/ViewFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FlipEffect.h"
#include "engine/ui/HueEffect.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

SpritePtr Solid(const char* name, Color color, int size = 8) {
    Bitmap bitmap(size, size);
    bitmap.Fill(color);
    return Sprite::FromBitmap(name, std::move(bitmap), static_cast<float>(size));  // one unit
}

// Channels within 0.04 (about 10 of 255).
::testing::AssertionResult Near(const Bitmap& frame, int x, int y, Color expected) {
    Color c = frame.PixelFromBottom(x, y);
    const float tol = 0.04f;
    if (std::fabs(c.r - expected.r) <= tol && std::fabs(c.g - expected.g) <= tol &&
        std::fabs(c.b - expected.b) <= tol) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "pixel (" << x << ", " << y << ") is " << c.ToHex() << ", expected " << expected.ToHex();
}

// Pixels in a screen rectangle (y up) whose colour is close to the given one.
int CountNear(const Bitmap& frame, Rect area, Color color, float tol = 0.25f) {
    int count = 0;
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.YMax()); ++y) {
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.XMax()); ++x) {
            Color c = frame.PixelFromBottom(x, y);
            if (std::fabs(c.r - color.r) < tol && std::fabs(c.g - color.g) < tol &&
                std::fabs(c.b - color.b) < tol)
                ++count;
        }
    }
    return count;
}

class ScreenshotTest : public testing::ViewTest {
protected:
    ScreenshotTest() : ViewTest(ViewBackend::Offscreen) {
        Object* cameraObject = Object::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        camera_ = cameraObject->AddComponent<Camera>();
        camera_->SetOrthographicSize(8);  // 60 pixels a unit; the screen centre is world (0, 0)
        camera_->SetBackground(kBackground);
    }

    SpriteRenderer* MakeSprite(const char* name, Color color, glm::vec2 at, const char* layer,
                               int order = 0) {
        Object* object = Object::Create(name);
        object->Tf().SetPosition(glm::vec3(at, 0));
        auto* sprite = object->AddComponent<SpriteRenderer>();
        sprite->SetSprite(Solid(name, color));
        sprite->SetSorting(layer, order);
        return sprite;
    }

    Bitmap Frame() {
        harness_.StepFrames(1);
        auto frame = GetView().CaptureFrame();
        EXPECT_TRUE(frame);
        return frame ? *frame : Bitmap();
    }

    static constexpr Color kBackground{0.1f, 0.1f, 0.3f, 1.0f};
    Camera* camera_;
};

TEST_F(ScreenshotTest, WorldSpritesSortByLayerThenOrderAndCanvasesDrawOnTop) {
    // Created top-down in the opposite order: the sort decides.
    // Squares of 60 pixels: red x 240..300, y 480..540; white x 225..285 and green x 270..330,
    // both y 450..510.
    MakeSprite("green", Color::Green(), {0.5f, 0}, "Monster");
    MakeSprite("red", Color::Red(), {0, 0.5f}, "Background");
    MakeSprite("white", Color::White(), {-0.25f, 0}, "Monster", -1);
    SpriteRenderer* faded = MakeSprite("faded", Color::White(), {3, 3}, "Default");
    faded->SetAlpha(0.5f);

    Canvas* canvas = MakeCanvas("Hud", "UI_0");
    // 200 x 200 units = 100 x 100 pixels in the top-left corner.
    RectTransform* corner = MakeRect(canvas->Owner(), "corner", {0, 1}, {0, 1}, {0, 0}, {200, 200}, {0, 1});
    corner->Owner()->AddComponent<Image>()->SetColor(Color::Blue());

    Bitmap frame = Frame();
    ASSERT_EQ(frame.Width(), 540);
    ASSERT_EQ(frame.Height(), 960);
    EXPECT_TRUE(Near(frame, 10, 10, kBackground));
    EXPECT_TRUE(Near(frame, 262, 525, Color::Red()));    // red alone
    EXPECT_TRUE(Near(frame, 250, 490, Color::White()));  // a higher layer over red
    EXPECT_TRUE(Near(frame, 278, 470, Color::Green()));  // the same layer, a higher order
    EXPECT_TRUE(Near(frame, 295, 490, Color::Green()));
    EXPECT_TRUE(Near(frame, 450, 660, Color(0.55f, 0.55f, 0.65f)));  // half white over the background
    EXPECT_TRUE(Near(frame, 50, 910, Color::Blue()));
    EXPECT_TRUE(Near(frame, 150, 910, kBackground));
}

TEST_F(ScreenshotTest, KoreanAndLatinTextDrawsWithRichColours) {
    FontLibrary* fonts = GetView().Fonts();
    ASSERT_NE(fonts, nullptr);
    for (char32_t c : {U'한', U'글', U'골', U'드', U'A', U'z'})
        EXPECT_EQ(fonts->KindFor(c), FontKind::Primary);
    EXPECT_EQ(fonts->KindFor(U'⚔'), FontKind::Fallback);

    Canvas* canvas = MakeCanvas("Hud", "UI_0");
    RectTransform* box = MakeRect(canvas->Owner(), "label", {0, 0}, {1, 0}, {0, 100}, {0, 200}, {0.5f, 0});
    auto* text = box->Owner()->AddComponent<Text>();
    text->SetFontSize(96);  // 48 pixels
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetText("한글 <color=lime>골드</color>");

    Bitmap frame = Frame();
    // The label band runs from y 50 to 150 on the screen.
    const Rect band{0, 50, 540, 100};
    EXPECT_GT(CountNear(frame, band, Color::White()), 150);
    EXPECT_GT(CountNear(frame, band, Color::Green()), 150);
    // White before green: the Hangul words are in reading order, centred.
    int whiteX = 0, greenX = 0, whites = 0, greens = 0;
    for (int y = 50; y < 150; ++y) {
        for (int x = 0; x < 540; ++x) {
            Color c = frame.PixelFromBottom(x, y);
            if (c.r > 0.8f && c.g > 0.8f && c.b > 0.8f) whiteX += x, ++whites;
            if (c.r < 0.2f && c.g > 0.8f && c.b < 0.2f) greenX += x, ++greens;
        }
    }
    ASSERT_GT(whites, 0);
    ASSERT_GT(greens, 0);
    EXPECT_LT(whiteX / whites, 270);
    EXPECT_GT(greenX / greens, 270);
    EXPECT_TRUE(Near(frame, 270, 300, kBackground));
}

TEST_F(ScreenshotTest, SlicedFilledAndMaskedImages) {
    Canvas* canvas = MakeCanvas("Hud", "UI_0");
    // A horizontal fill at 25 percent from the left: 400 units wide, so 50 pixels of it show.
    Image* bar = MakeImage(canvas->Owner(), "bar", {0, 400}, {400, 100}, Color::Green());
    bar->SetType(ImageType::Filled);
    bar->SetFillMethod(FillMethod::Horizontal);
    bar->SetFillAmount(0.25f);
    // A radial fill at a half, clockwise from the top: the right half shows.
    Image* dial = MakeImage(canvas->Owner(), "dial", {0, -400}, {200, 200}, Color::Red());
    dial->SetType(ImageType::Filled);
    dial->SetFillMethod(FillMethod::Radial360);
    dial->SetFillOrigin(2);
    dial->SetFillAmount(0.5f);
    // A masked child: only the part inside its parent's rectangle shows.
    RectTransform* window =
        MakeRect(canvas->Owner(), "window", glm::vec2(0.5f), glm::vec2(0.5f), {0, 0}, {200, 200});
    window->Owner()->AddComponent<RectMask>();
    MakeImage(window->Owner(), "wide", {0, 0}, {800, 100}, Color::White());

    Bitmap frame = Frame();
    EXPECT_TRUE(Near(frame, 270 - 100 + 10, 680, Color::Green()));
    EXPECT_TRUE(Near(frame, 270 - 100 + 60, 680, kBackground));
    EXPECT_TRUE(Near(frame, 270 + 25, 280, Color::Red()));
    EXPECT_TRUE(Near(frame, 270 - 25, 280, kBackground));
    EXPECT_TRUE(Near(frame, 270 + 40, 480, Color::White()));
    EXPECT_TRUE(Near(frame, 270 + 80, 480, kBackground));
}

TEST_F(ScreenshotTest, LooksAndEffectsChangeHowAPictureShows) {
    // 8 x 8: the left half red, the right half blue.
    Bitmap halves(8, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x)
            halves.SetPixel(x, y, x < 4 ? Color::Red() : Color::Blue());
    }
    SpritePtr sprite = Sprite::FromBitmap("halves", halves);
    Canvas* canvas = MakeCanvas("Hud", "UI_0");
    auto image = [&](const char* name, glm::vec2 at) {
        Image* i = MakeImage(canvas->Owner(), name, at, {160, 160});
        i->SetSprite(sprite);
        return i;
    };
    image("plain", {-300, 500});
    image("flipped", {0, 500})->Owner()->AddComponent<FlipEffect>();
    image("grey", {300, 500})->SetLook(ImageLook::Greyscale);
    image("hue", {-300, 0})->Owner()->AddComponent<HueEffect>()->SetHue(120);
    // A red square of 40 pixels in an 80-pixel picture (drawn pixel for pixel), outlined in white 4
    // pixels wide.
    Bitmap dot(80, 80);
    for (int y = 20; y < 60; ++y) {
        for (int x = 20; x < 60; ++x)
            dot.SetPixel(x, y, Color::Red());
    }
    Image* outlined = MakeImage(canvas->Owner(), "outlined", {300, 0}, {160, 160});
    outlined->SetSprite(Sprite::FromBitmap("dot", dot));
    outlined->SetOutline(Color::White(), 4);

    Bitmap frame = Frame();
    // Image centres: x 120, 270, 420 at y 730 (the top row) and x 120, 420 at y 480.
    EXPECT_TRUE(Near(frame, 100, 730, Color::Red()));
    EXPECT_TRUE(Near(frame, 140, 730, Color::Blue()));
    EXPECT_TRUE(Near(frame, 250, 730, Color::Blue()));  // mirrored
    EXPECT_TRUE(Near(frame, 290, 730, Color::Red()));
    EXPECT_TRUE(Near(frame, 400, 730, Color(0.3f, 0.3f, 0.3f)));  // red's luminance
    Color turned = frame.PixelFromBottom(100, 480);
    EXPECT_GT(turned.g, 0.6f);  // red turned a third of the way round is green
    EXPECT_LT(turned.r, 0.4f);
    EXPECT_TRUE(Near(frame, 420, 480, Color::Red()));
    EXPECT_TRUE(Near(frame, 420, 480 + 22, Color::White()));  // just above the dot (20 pixels up)
    EXPECT_TRUE(Near(frame, 420, 480 + 30, kBackground));
}

TEST_F(ScreenshotTest, NativeSizeAspectRawImagesAndGroupAlpha) {
    Canvas* canvas = MakeCanvas("Hud", "UI_0");
    // A 40 x 20 picture at 100 pixels per unit is 40 x 20 units natively.
    Bitmap wide(40, 20);
    wide.Fill(Color::Green());
    Image* native = MakeImage(canvas->Owner(), "native", {0, 0}, {10, 10});
    native->SetSprite(Sprite::FromBitmap("wide", wide));
    native->SetNativeSize();
    EXPECT_EQ(native->GetRectTransform()->Size(), glm::vec2(40, 20));
    // Kept to its aspect inside a square: 200 x 100 units in the middle of 200 x 200.
    Image* kept = MakeImage(canvas->Owner(), "kept", {-300, -500}, {200, 200});
    kept->SetSprite(Sprite::FromBitmap("wide", wide));
    kept->SetPreserveAspect(true);
    // A raw image showing its picture twice across (UV width 2).
    Bitmap halves(8, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x)
            halves.SetPixel(x, y, x < 4 ? Color::Red() : Color::Blue());
    }
    auto* raw = MakeRect(canvas->Owner(), "raw", glm::vec2(0.5f), glm::vec2(0.5f), {300, -500}, {320, 80})
                    ->Owner()
                    ->AddComponent<RawImage>();
    raw->SetTexture(Sprite::FromBitmap("halves", halves));
    raw->SetUvRect({0, 0, 2, 1});
    // A group at half alpha over everything in it.
    Image* faded = MakeImage(canvas->Owner(), "faded", {0, 500}, {200, 200});
    faded->Owner()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);

    Bitmap frame = Frame();
    EXPECT_TRUE(Near(frame, 270, 480, Color::Green()));
    EXPECT_TRUE(Near(frame, 120, 230 + 20, Color::Green()));  // inside the kept band (y 205..255)
    EXPECT_TRUE(Near(frame, 120, 230 + 40, kBackground));     // above it
    // Raw image centred at x 420: red, blue, red, blue in 40-pixel columns from x 340.
    EXPECT_TRUE(Near(frame, 350, 230, Color::Red()));
    EXPECT_TRUE(Near(frame, 390, 230, Color::Blue()));
    EXPECT_TRUE(Near(frame, 430, 230, Color::Red()));
    EXPECT_TRUE(Near(frame, 470, 230, Color::Blue()));
    EXPECT_TRUE(Near(frame, 270, 730, Color::Lerp(kBackground, Color::White(), 0.5f)));
}

TEST_F(ScreenshotTest, LinesAndScreenshotFiles) {
    Object* laser = Object::Create("laser");
    auto* line = laser->AddComponent<LineRenderer>();
    line->SetPositions({{-2, -4, 0}, {2, -4, 0}});
    line->SetWidth(0.2f, 0.2f);  // 12 pixels
    line->SetColors(Color::Red(), Color::Red());

    Bitmap frame = Frame();
    EXPECT_TRUE(Near(frame, 270, 240, Color::Red()));
    EXPECT_TRUE(Near(frame, 270, 255, kBackground));

    const auto path = harness_.DataDir() / "shot.png";
    ASSERT_TRUE(GetView().SaveScreenshot(path));
    auto loaded = Bitmap::Load(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Width(), 540);
    EXPECT_TRUE(Near(*loaded, 270, 240, Color::Red()));
    EXPECT_FALSE(GetView().SaveScreenshot(harness_.DataDir() / "no-such-folder" / "shot.png"));
    EXPECT_EQ(harness_.LogLines().Count(LogLevel::Error, "cannot write"), 1u);
}

class HeadlessScreenshotTest : public testing::ViewTest {};

TEST_F(HeadlessScreenshotTest, AHeadlessRunCanStillBeDrawnToAFileWhenItEnds) {
    Object* cameraObject = Object::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<Camera>()->SetBackground(Color::Green());
    harness_.GetRuntime().Run(3);  // the way the executable runs --frames, then quits
    const auto path = harness_.DataDir() / "headless.png";
    ASSERT_TRUE(GetView().SaveScreenshot(path));
    auto loaded = Bitmap::Load(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Height(), 960);
    EXPECT_TRUE(Near(*loaded, 10, 10, Color::Green()));
}

}  // namespace
}  // namespace engine
