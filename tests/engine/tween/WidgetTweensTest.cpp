// Widget and renderer tweens: alpha of images and canvas groups (a fader), fill, slider values that
// notify their listeners, scroll positions, rectangle placement, skeleton tint and alpha; each keyed
// by its widget.
#include "engine/tween/WidgetTweens.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/io/Json.h"
#include "engine/render/skeleton/SkeletonAnimation.h"
#include "engine/testing/Harness.h"
#include "engine/tween/RendererTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Animates properties of widgets and of a skeleton on one panel object, then reads them back
// through the components' own getters. Each test adds the component it needs to the fixture's
// panel and steps the harness to the frame of interest. Kills use the component's address, since
// that is the key its tweens get without an explicit target.
class WidgetTweensTest : public ::testing::Test {
protected:
    testing::Harness harness;  // 60 frames per second
    Object* panel = Object::Create("panel");
};

TEST_F(WidgetTweensTest, AFaderFadesItsImageAndCompletesOnAKill) {
    auto* image = panel->AddComponent<Image>();
    image->SetColor(Color(0.2f, 0.4f, 0.6f, 0.0f));
    int closed = 0;
    WidgetTweens::Alpha(*image, 1.0f, 0.5f).SetEase(Ease::Linear).SetUpdate(true).OnComplete([&] {
        ++closed;
    });
    harness.StepFrames(15);
    EXPECT_NEAR(image->Alpha(), 0.5f, 1e-4f);
    // Only alpha may move: the tween leaves the image's other color channels as they were set.
    EXPECT_FLOAT_EQ(image->GetColor().b, 0.6f);
    // Killed half way, the fade still jumps to full alpha and runs its completion, so whatever
    // waits for the end of the fade is not left hanging.
    EXPECT_EQ(Tweens::Kill(image, true), 1);
    EXPECT_FLOAT_EQ(image->Alpha(), 1.0f);
    EXPECT_EQ(closed, 1);

    WidgetTweens::FillAmount(*image, 0.25f, 0.5f);
    harness.StepFrames(30);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.25f);
}

TEST_F(WidgetTweensTest, CanvasGroupAlphaAndRectanglePlacement) {
    auto* group = panel->AddComponent<CanvasGroup>();
    auto* rect = panel->GetOrAddComponent<RectTransform>();
    rect->SetSizeDelta({100, 50});
    WidgetTweens::Alpha(*group, 0.0f, 0.5f);
    // This ease overshoots the target before settling, yet the end must be hit exactly, as the
    // comparison below has no tolerance.
    WidgetTweens::AnchoredPosition(*rect, {0, 300}, 0.5f).SetEase(Ease::OutBack);
    WidgetTweens::SizeDelta(*rect, {200, 100}, 0.5f);
    harness.StepFrames(30);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(0, 300));
    EXPECT_EQ(rect->SizeDelta(), glm::vec2(200, 100));
    // Two tweens share one position, each changing its own axis: x goes from 0 to 50 while y goes
    // from 300 to 0.
    WidgetTweens::AnchoredPositionY(*rect, 0.0f, 0.5f);
    WidgetTweens::AnchoredPositionX(*rect, 50.0f, 0.5f);
    harness.StepFrames(30);
    EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(50, 0));
}

TEST_F(WidgetTweensTest, ASliderHearsEveryStep) {
    auto* slider = panel->AddComponent<Slider>();
    int heard = 0;
    slider->onValueChanged.Add([&](float) { ++heard; });
    WidgetTweens::Value(*slider, 1.0f, 0.5f);
    harness.StepFrames(30);
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
    // Of the 30 frames at most one may pass without a notice to the listener.
    EXPECT_GE(heard, 29);
}

TEST_F(WidgetTweensTest, TextsAreTypedIntoTheLabel) {
    auto* label = panel->AddComponent<Text>();
    // At ten times the speed 0.8 s becomes 0.08 s, or 4.8 frames, so the fifth frame shows the
    // whole text.
    WidgetTweens::TextTo(*label, "Stage 12", 0.8f).SetTimeScale(10.0f);
    harness.StepFrames(5);
    EXPECT_EQ(label->GetText(), "Stage 12");
}

TEST_F(WidgetTweensTest, ASkeletonFlashesAndFades) {
    // A single bone is enough here, because only the color of the skeleton is checked.
    auto data = SkeletonData::FromJson(*ParseJson(R"({"bones": [{"name": "root"}]})"), "dot");
    auto* skeleton = panel->AddComponent<SkeletonAnimation>();
    skeleton->SetSkeletonData(data);
    Tween red = RendererTweens::ColorTo(*skeleton, Color::Red(), 0.05f);
    harness.StepFrames(3);
    EXPECT_EQ(skeleton->GetSkeleton()->color, Color::Red());
    RendererTweens::Alpha(*skeleton, 0.0f, 1.0f).SetDelay(0.5f);
    harness.StepFrames(30);
    EXPECT_FLOAT_EQ(skeleton->GetSkeleton()->color.a, 1.0f);  // still in its delay
    // The tween has spent its 30 frames waiting and has not changed alpha. Killing it with
    // completion skips the rest and writes its end, alpha 0, keeping the red of the earlier tween.
    Tweens::Kill(skeleton, true);
    EXPECT_EQ(skeleton->GetSkeleton()->color, Color(1, 0, 0, 0));
}

}  // namespace
}  // namespace engine
