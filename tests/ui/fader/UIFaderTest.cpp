// The scene fader (its world camera included), the scene's own image fader and the blur modifier: fades to
// the end and what stays open, interruptions, unscaled time, the missing template, and the blur behind a
// popup.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/GameScene.h"
#include "app/SortingLayerName.h"
#include "app/TemplateRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/View.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Port.h"
#include "ui/fader/FadeInOut.h"
#include "ui/fader/FaderCamera.h"
#include "ui/fader/UIBlur.h"
#include "ui/fader/UIFader.h"

namespace {

using engine::Color;

// Sets up the harness for the scene fader and the image fader: a view that knows the sorting
// layers, and three empty scenes to load by number or name. Intro is the scene the image fader's
// cases expect to find still active when nothing was loaded, and Lobby is the one they load.
engine::testing::HarnessOptions Options() {
    engine::testing::HarnessOptions options;
    engine::ViewOptions view;
    view.sortingLayers = SortingLayerName::All();
    options.view = view;
    options.scenes = [](engine::SceneManager& scenes) {
        for (GameScene scene : {GameScene::Intro, GameScene::Title, GameScene::Lobby})
            scenes.Register(static_cast<int>(scene), engine::ToString(scene), [](engine::Scene&) {});
    };
    return options;
}

// Drives the scene fader through its static calls and reads the result from the blind's colour.
// The harness member is built before the constructor body registers the template, and no test
// opens the fader earlier than that.
class UIFaderTest : public ::testing::Test {
protected:
    UIFaderTest() { TemplateRegistry::Register(engine::Templates::Get(), "ui", {UIFader::Template()}); }

    // Goes through In(), which makes the fader if there is none yet, so it also works while the
    // fader is closed.
    static Color BlindColor() { return UIFader::In()->blind->GetColor(); }

    engine::testing::Harness harness{Options()};
    // The alpha of 0.25 is neither end of a fade, so a fade that wrongly used it would show in the
    // compared colours.
    const Color teal{0.0f, 0.5f, 0.5f, 0.25f};
};

TEST_F(UIFaderTest, OneFaderKeptAcrossLoadsHiddenUntilOpenedOnTheTopLayer) {
    EXPECT_FALSE(UIFader::activated()) << "nothing made yet";
    // Asking for the fader makes it but does not open it; the checks below keep these two states
    // apart.
    UIFader* fader = UIFader::In();
    ASSERT_NE(fader, nullptr);
    EXPECT_EQ(UIFader::In(), fader);
    EXPECT_TRUE(fader->Owner()->IsKeptAcrossLoads());
    EXPECT_FALSE(UIFader::activated());

    EXPECT_EQ(UIFader::Open(), fader);
    EXPECT_TRUE(UIFader::activated());
    EXPECT_EQ(fader->canvas->SortingLayerName(), "UI_6");

    engine::SceneManager::Get().Load(static_cast<int>(GameScene::Lobby));
    // Frames are stepped before looking again, so the load has time to take place.
    harness.StepFrames(2);
    EXPECT_EQ(UIFader::In(), fader) << "survives the load";
    EXPECT_TRUE(UIFader::activated());
}

// The battle's camera, or none at each open.
class SwitchedCamera : public FaderCamera {
public:
    // Reads the field at each call, so a test can change the camera, or take it away, without
    // installing another source.
    engine::Camera* WorldCamera() const override { return camera; }
    engine::Camera* camera = nullptr;
};

TEST_F(UIFaderTest, EachOpenDrawsOverTheInstalledWorldCameraElseAsAnOverlay) {
    UIFader* fader = UIFader::Open();
    ASSERT_NE(fader, nullptr);
    EXPECT_EQ(fader->canvas->WorldCamera(), nullptr) << "no camera installed";

    auto* camera = engine::Object::Create("battle camera")->AddComponent<engine::Camera>();
    auto source = std::make_shared<SwitchedCamera>();
    source->camera = camera;
    ScopedPort<FaderCamera> installed(source);
    // The fader is closed and opened again because the camera is chosen on opening; the showing
    // that was already up had none.
    UIFader::Close();
    UIFader::Open();
    EXPECT_EQ(fader->canvas->WorldCamera(), camera);

    source->camera = nullptr;  // the stage has ended
    UIFader::Close();
    UIFader::Open();
    EXPECT_EQ(fader->canvas->WorldCamera(), nullptr);
}

TEST_F(UIFaderTest, FadeOutEndsOpaqueInTheFadeColourStillOpenAndNoLongerFading) {
    // Opening with false as the second argument starts from a clear blind, ready to fade out.
    UIFader* fader = UIFader::Open(teal, false);
    EXPECT_EQ(BlindColor(), teal.WithAlpha(0.0f)) << "the colour's own alpha is not used";
    fader->Fade(false, 0.5f, false);
    EXPECT_TRUE(fader->isFading());
    harness.StepSeconds(0.25);
    EXPECT_TRUE(fader->isFading());
    EXPECT_GT(BlindColor().a, 0.0f);
    EXPECT_LT(BlindColor().a, 1.0f);
    // 0.25 + 0.3 = 0.55 s, just past the half-second fade.
    harness.StepSeconds(0.3);
    EXPECT_FALSE(fader->isFading());
    EXPECT_EQ(BlindColor(), teal.WithAlpha(1.0f));
    EXPECT_TRUE(UIFader::activated()) << "no auto-close";
}

TEST_F(UIFaderTest, CloseDuringAnAutoClosingFadeInCompletesItAndCloses) {
    UIFader* fader = UIFader::Open(teal, true);
    fader->Fade(true, 1.0f, true);
    harness.StepSeconds(0.3);
    ASSERT_TRUE(fader->isFading());
    // Only 0.3 s of the one-second fade has run, so closing must jump to its end value and not
    // leave the blind half clear.
    UIFader::Close();
    EXPECT_FALSE(fader->isFading());
    EXPECT_FLOAT_EQ(BlindColor().a, 0.0f) << "jumped to the end";
    EXPECT_FALSE(UIFader::activated());
    // Passes the moment at which the fade would have ended by itself, so a leftover tween would
    // have had its chance to act.
    harness.StepSeconds(1.0);
    EXPECT_FALSE(UIFader::activated());
}

TEST_F(UIFaderTest, SetStopsAFadeWhereItIsWithoutItsCompletion) {
    UIFader* fader = UIFader::Open(teal, false);
    // The last argument asks for closing at the end; if the completion survived the interruption
    // below, the fader would be found closed.
    fader->Fade(false, 1.0f, true);
    harness.StepSeconds(0.5);
    fader->Set(Color::Red(), 0.3f);
    EXPECT_FALSE(fader->isFading());
    EXPECT_EQ(BlindColor(), Color(1.0f, 0.0f, 0.0f, 0.3f));
    // 1.5 s in total is beyond the fade's one second, so neither its colour nor its closing may
    // show up any more.
    harness.StepSeconds(1.0);
    EXPECT_EQ(BlindColor(), Color(1.0f, 0.0f, 0.0f, 0.3f));
    EXPECT_TRUE(UIFader::activated()) << "the interrupted fade never closes it";
}

TEST_F(UIFaderTest, FadesRunOnUnscaledTime) {
    // With the scale at zero, game time stands still, and only a fade on unscaled time can finish.
    engine::Time::SetScale(0.0f);
    UIFader::FadeOnce(false, Color::Black(), 0.5f);
    ASSERT_TRUE(UIFader::activated());
    harness.StepSeconds(0.55);
    EXPECT_FALSE(UIFader::activated()) << "FadeOnce closes itself at the end";
    EXPECT_FLOAT_EQ(BlindColor().a, 1.0f);
}

// Uses a bare harness with no template registered, so each static call meets the missing fader:
// the getters give null, the fade comes back inactive and closing does nothing.
TEST(UIFaderMissingTemplateTest, GivesNoneWithAnErrorAndTheStaticsDoNothing) {
    engine::testing::Harness harness;
    EXPECT_EQ(UIFader::In(), nullptr);
    EXPECT_EQ(UIFader::Open(Color::Black(), true), nullptr);
    EXPECT_FALSE(UIFader::FadeOnce(true, Color::Black(), 0.5f).IsActive());
    UIFader::Close();
    EXPECT_FALSE(UIFader::activated());
    EXPECT_TRUE(harness.LogLines().Contains("UIFader: template not registered: UI/Common/UIFader"));
}

// --- the scene's own fader ---

struct FadeCase {
    const char* name;
    bool fadeIn;
    float fadeTime;
    // Empty means fade only. A name that is not registered must also leave the active scene as it
    // was.
    std::string sceneName;
    double doneBy;  // seconds of game time by which the fade has ended
    // True when the case must end in Lobby, false when it must stay in Intro.
    bool loads;
};

class FadeInOutTest : public ::testing::TestWithParam<FadeCase> {};

TEST_P(FadeInOutTest, FadesOnGameTimeThenLoadsTheNamedScene) {
    const FadeCase& c = GetParam();
    engine::testing::Harness harness{Options()};
    engine::Object* object = engine::Object::Create("Fader");
    object->AddComponent<engine::Image>();
    auto* fader = object->AddComponent<FadeInOut>();
    // The test still reads the fader's image after a load, so the object has to survive the change
    // of scene.
    engine::Object::KeepAcrossLoads(object);
    EXPECT_EQ(FadeInOut::Inst(), fader);

    const double start = engine::Time::Elapsed();
    const auto done = [&] {
        // The end is judged by a threshold, not by the full range. Fading in stops counting at
        // alpha 0.1, so one second gives 0.9 s and 0.2 s gives 0.18 s; fading out stops at 0.99,
        // so 0.5 s gives 0.495 s.
        const float alpha = fader->fadeImage->Alpha();
        return c.fadeIn ? alpha <= 0.1f : alpha >= 0.99f;
    };
    if (c.fadeIn) {
        fader->FadeIn(c.fadeTime, c.sceneName);
    } else {
        fader->FadeOut(c.fadeTime, c.sceneName);
    }
    // Looks 0.1 s before the expected end, for example at 0.08 s when 0.18 s is due. The zero-time
    // case is skipped because there is no earlier moment to look at.
    if (c.doneBy > 0.1) {
        harness.StepSeconds(c.doneBy - 0.1);
        EXPECT_FALSE(done()) << "too early";
    }
    ASSERT_TRUE(harness.StepUntil(20, done));
    // The tolerance covers time that advances in whole frames.
    EXPECT_NEAR(engine::Time::Elapsed() - start, c.doneBy, 0.05);
    // A few more frames let a requested load finish before the active scene is read.
    harness.StepFrames(3);
    const int active = engine::SceneManager::Get().Active()->BuildIndex();
    EXPECT_EQ(active, c.loads ? static_cast<int>(GameScene::Lobby) : static_cast<int>(GameScene::Intro));
}

// The name field becomes part of each test's name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, FadeInOutTest,
                         ::testing::ValuesIn(std::vector<FadeCase>{
                             {"InThenScene", true, 1.0f, "Lobby", 0.9, true},
                             {"InOnly", true, 1.0f, "", 0.9, false},
                             {"OutThenScene", false, 0.5f, "Lobby", 0.495, true},
                             {"ZeroTimeEndsAtOnce", true, 0.0f, "Lobby", 0.0, true},
                             {"UnknownSceneOnlyFades", true, 0.2f, "NoSuchScene", 0.18, false},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// Sum of differences between horizontal neighbours' red channel inside an area (y up).
long Busyness(const engine::Bitmap& frame, int x0, int x1, int y0, int y1) {
    // Rises and falls both count, since the difference is absolute. One row of the bare two-pixel
    // stripes from 34 to 86 has 25 edges of 255 each, 6375 in all; an even area gives 0.
    long total = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x + 1 < x1; ++x)
            total += std::abs(static_cast<int>(frame.PixelFromBottom(x, y).R8()) -
                              static_cast<int>(frame.PixelFromBottom(x + 1, y).R8()));
    return total;
}

TEST(UIBlurTest, ABlurredPopupSmoothsWhatLiesBehindItAndNothingElse) {
    engine::testing::Harness harness;
    engine::ViewOptions options;
    // Drawing offscreen lets the test capture frames without a window.
    options.backend = engine::ViewBackend::Offscreen;
    options.width = 120;
    options.height = 120;
    options.sortingLayers = SortingLayerName::All();
    auto view = engine::View::Create(harness.GetRuntime(), std::move(options));

    // A striped screen under a half-size popup whose backdrop is a faint dark veil.
    auto canvasAt = [](const char* name, const char* layer) {
        engine::Object* object = engine::Object::Create(name);
        auto* canvas = object->AddComponent<engine::Canvas>();
        canvas->SetSortingLayerName(layer);
        canvas->UpdateRoot();
        return object;
    };
    // With a size delta of zero the rect is exactly its anchors' share of the parent: 0.25 to 0.75
    // of 120 pixels is 30 to 90.
    auto stretched = [](engine::Object* parent, const char* name, glm::vec2 min, glm::vec2 max) {
        engine::Object* object = engine::Object::Create(name, parent);
        auto* rect = object->AddComponent<engine::RectTransform>();
        rect->SetAnchors(min, max);
        rect->SetSizeDelta({0, 0});
        return object->AddComponent<engine::Image>();
    };
    // Integer division makes the stripes two pixels wide: columns 0 and 1 are white, 2 and 3
    // black, and so on.
    engine::Bitmap stripes(120, 120);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 120; ++x)
            stripes.SetPixel(x, y, (x / 2) % 2 == 0 ? Color::White() : Color::Black());
    stretched(canvasAt("Screen", "UI_0"), "stripes", {0, 0}, {1, 1})
        ->SetSprite(engine::Sprite::FromBitmap("stripes", std::move(stripes)));
    engine::Image* veil = stretched(canvasAt("Popup", "UI_1"), "veil", {0.25f, 0.25f}, {0.75f, 0.75f});
    veil->SetColor(Color(0, 0, 0, 0.2f));
    auto* blur = veil->Owner()->AddComponent<UIBlur>();
    blur->blurSize = 6.0f;

    // Steps a frame first so that a change just made is drawn. It uses EXPECT because ASSERT
    // cannot be used in a lambda that returns a value; a failed capture yields an empty bitmap.
    auto frame = [&] {
        harness.StepFrames(1);
        auto captured = view->CaptureFrame();
        EXPECT_TRUE(captured);
        return captured ? *captured : engine::Bitmap();
    };
    const engine::Bitmap blurred = frame();
    // Only the blur is switched off; the veil stays, so any difference between the two frames
    // comes from the blur.
    blur->SetEnabled(false);
    const engine::Bitmap sharp = frame();

    // The popup covers x and y 30..90.
    EXPECT_LT(Busyness(blurred, 34, 86, 34, 86) * 4, Busyness(sharp, 34, 86, 34, 86));
    // Outside the popup each pixel must match exactly, which shows that the blur does not spill
    // over its edges.
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 120; ++x) {
            if (x >= 30 && x < 90 && y >= 30 && y < 90) continue;
            ASSERT_EQ(blurred.PixelFromBottom(x, y).ToHex(), sharp.PixelFromBottom(x, y).ToHex())
                << x << ", " << y;
        }
    }
}

TEST(UIBlurTest, HandsOutItsOwnMaterialCarryingTheBlurSizeEachFrame) {
    engine::testing::Harness harness;
    engine::Object* object = engine::Object::Create("Blurred");
    object->AddComponent<engine::RectTransform>();
    object->AddComponent<engine::Image>();
    auto* blur = object->AddComponent<UIBlur>();
    auto base = std::make_shared<UIBlur::Material>();

    ASSERT_NE(blur->myMaterial, nullptr);
    // The material passed in is not handed back; the component answers with its own.
    EXPECT_EQ(blur->GetModifiedMaterial(base), blur->myMaterial);
    ASSERT_NE(blur->myMaterial->shader, nullptr);
    EXPECT_EQ(blur->myMaterial->shader->Name(), UIBlur::ShaderName);
    // 5 is the value when blurSize has not been touched.
    EXPECT_FLOAT_EQ(blur->myMaterial->GetFloat("_blurSizeXY"), 5.0f);
    blur->blurSize = 8.0f;
    // A new size reaches the material with the next frame, so one is stepped before reading it.
    harness.StepFrames(1);
    EXPECT_FLOAT_EQ(blur->myMaterial->GetFloat("_blurSizeXY"), 8.0f);
}

}  // namespace
