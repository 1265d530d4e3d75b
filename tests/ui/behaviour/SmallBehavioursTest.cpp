// Small UI behaviours: close hints and their timing, the do-pop, the safe-area fit and the drag
// threshold by density.
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/input/InputState.h"
#include "engine/render/Screen.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/behaviour/AdjustDragThreshold.h"
#include "ui/behaviour/SetCanvasBounds.h"
#include "ui/behaviour/UICloseArea.h"
#include "ui/behaviour/UICloseTimer.h"
#include "ui/behaviour/UIDoPop.h"
#include "ui/text/LangTxt.h"

namespace {

using engine::Object;
using namespace UI;

class SmallBehavioursTest : public ::testing::Test {
protected:
    engine::testing::Harness harness_;
};

// Follows the hint from hidden to shown, then cuts a second appearance short. The button must be
// locked whenever the hint is still on its way in, and must never stay locked after the object is
// switched off.
TEST_F(SmallBehavioursTest, CloseAreaUnlocksItsButtonOnlyAfterAppearing) {
    // Built inactive so the settings are in place before it is enabled.
    Object* root = Object::Create("popup");
    root->SetActive(false);
    Object* label = Object::Create("hint", root);
    label->AddComponent<engine::RectTransform>();
    auto* text = label->AddComponent<LangTxt>();
    text->textUI = label->AddComponent<engine::Text>();  // bound as a template binds it
    auto* area = root->AddComponent<UICloseArea>();
    area->txt = text;
    auto* button = Object::Create("close", root)->AddComponent<engine::Button>();
    area->btn = button;
    // With this off, enabling the popup only puts it in its hidden state and leaves the start to
    // the explicit Appear call.
    area->AppearOnAwake = false;
    root->SetActive(true);

    // A full second passes to show that nothing starts by itself: the button stays locked and the
    // text stays at alpha 0 and scale 0.
    harness_.StepSeconds(1.0);
    EXPECT_FALSE(button->IsInteractable());
    EXPECT_FLOAT_EQ(area->txt->color().a, 0.0f);
    EXPECT_FLOAT_EQ(label->Tf().LocalScale().x, 0.0f);

    area->Appear();
    harness_.StepSeconds(0.25);
    EXPECT_FALSE(button->IsInteractable());
    // 0.25 s and 0.35 s make 0.6 s since Appear, by which time the fade and the scaling have both
    // ended and the button is unlocked.
    harness_.StepSeconds(0.35);
    EXPECT_TRUE(button->IsInteractable());
    EXPECT_FLOAT_EQ(area->txt->color().a, 1.0f);
    EXPECT_NEAR(label->Tf().LocalScale().x, 1.0f, 1e-4f);

    // Disabled mid-appear, the stored fade completes and leaves the button working.
    root->SetActive(false);
    // Now enabling starts the appearance by itself. No time is stepped before the object is
    // disabled again, so the unlock can come only from the disabling.
    area->AppearOnAwake = true;
    root->SetActive(true);
    EXPECT_FALSE(button->IsInteractable());
    root->SetActive(false);
    EXPECT_TRUE(button->IsInteractable());
}

// Both passes run for 2.5 s in total. Left alone, the timer reaches Appear in that time; completed
// at 1 s, it must stay in Complete and not be moved back to Appear when the delay would have
// ended. The image takes raycasts in both end states.
TEST_F(SmallBehavioursTest, CloseTimerAppearsAfterItsDelayUnlessCompletedFirst) {
    for (bool completeEarly : {false, true}) {
        SCOPED_TRACE(completeEarly ? "completed at 1 s" : "left alone");
        Object* root = Object::Create("popup");
        root->SetActive(false);
        auto* timer = root->AddComponent<UICloseTimer>();
        auto* image = root->AddComponent<engine::Image>();
        timer->btnImage = image;
        root->SetActive(true);
        EXPECT_EQ(timer->GetState(), UICloseTimer::State::None);
        EXPECT_FALSE(image->RaycastTarget());

        harness_.StepSeconds(1.0);
        if (completeEarly) timer->OnComplete();
        harness_.StepSeconds(1.5);
        EXPECT_EQ(timer->GetState(),
                  completeEarly ? UICloseTimer::State::Complete : UICloseTimer::State::Appear);
        EXPECT_TRUE(image->RaycastTarget());
        // The popup is destroyed so that the next pass starts with a new timer in state None.
        Object::Destroy(root);
    }
}

TEST_F(SmallBehavioursTest, DoPopRisesToAnAbsoluteHeightSoASecondPlayOnlyFades) {
    Object* root = Object::Create("pop");
    auto* group = root->AddComponent<engine::CanvasGroup>();
    auto* pop = root->AddComponent<UIDoPop>();
    pop->Play();
    // Rise and fade are staggered: at 0.5 s the object is already past half its height while the
    // alpha is still 1.
    harness_.StepSeconds(0.5);
    EXPECT_GT(root->Tf().LocalPosition().y, 50.0f);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);  // the fade waits 0.5 s
    // 1.6 s after Play both parts are done.
    harness_.StepSeconds(1.1);
    EXPECT_NEAR(root->Tf().LocalPosition().y, 100.0f, 1e-3f);
    EXPECT_NEAR(group->Alpha(), 0.0f, 1e-4f);

    // Play puts the alpha back to 1 but leaves the position alone. The object already stands at
    // 100, the height the rise aims for, so it stays there; a rise relative to the start would be
    // on its way to 200.
    pop->Play();
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    harness_.StepSeconds(0.3);
    EXPECT_NEAR(root->Tf().LocalPosition().y, 100.0f, 1e-3f);
}

// On a 960 px high screen, a safe height of 860 leaves a 100 px cut. Eight tenths of it is 80 px,
// so the top anchor is 880 / 960, about 0.917. A margin of 0.1 puts the top at 0.9, which is
// further in and therefore wins; at the bottom there is no cut, so the margin alone decides.
TEST_F(SmallBehavioursTest, CanvasBoundsGoEightTenthsOfTheWayIntoTheSafeArea) {
    struct Case {
        const char* name;
        std::optional<engine::Rect> safe;
        glm::vec2 margin;
        glm::vec2 min;
        glm::vec2 max;
    };
    const Case cases[] = {
        {"no cut, no margin", std::nullopt, {0, 0}, {0, 0}, {1, 1}},
        {"no cut, margin", std::nullopt, {0.1f, 0.05f}, {0.1f, 0.05f}, {0.9f, 0.95f}},
        {"100 px cut at the top: edge down 80 px",
         engine::Rect{0, 0, 540, 860},
         {0, 0},
         {0, 0},
         {1, 880.0f / 960}},
        {"the margin wins where it is larger", engine::Rect{0, 0, 540, 860}, {0, 0.1f}, {0, 0.1f}, {1, 0.9f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Screen screen(540, 960);
        screen.SetSafeArea(c.safe);
        Object* object = Object::Create("panel");
        auto* bounds = object->AddComponent<SetCanvasBounds>();
        // The panel must be set before Refresh, which writes its anchors.
        bounds->panel = object->AddComponent<engine::RectTransform>();
        bounds->minAnchorMargin = c.margin;
        bounds->Refresh(screen);
        EXPECT_NEAR(bounds->panel->AnchorMin().x, c.min.x, 1e-5f);
        EXPECT_NEAR(bounds->panel->AnchorMin().y, c.min.y, 1e-5f);
        EXPECT_NEAR(bounds->panel->AnchorMax().x, c.max.x, 1e-5f);
        EXPECT_NEAR(bounds->panel->AnchorMax().y, c.max.y, 1e-5f);
    }
}

// The expected values follow dpi / 20. 250 gives 12.5 and 350 gives 17.5; rounding halves to even
// makes these 12 and 18, where rounding halves up would make the first 13.
TEST_F(SmallBehavioursTest, DragThresholdFollowsDensityRoundingHalvesToEven) {
    engine::InputState input;
    engine::PointerEventSystem events(input);
    Object* object = Object::Create("events");
    // The object stays inactive throughout, and the test calls UpdatePixelDrag directly with each
    // density.
    object->SetActive(false);
    auto* adjust = object->AddComponent<AdjustDragThreshold>();
    adjust->eventSystem = &events;
    for (auto [dpi, pixels] : {std::pair{320.0f, 16}, {250.0f, 12}, {100.0f, 5}, {350.0f, 18}}) {
        SCOPED_TRACE(dpi);
        adjust->UpdatePixelDrag(dpi);
        EXPECT_EQ(events.DragThreshold(), pixels);
    }

    // Without an event system the call must only warn. 500 dpi would give 25, so the 18 left by
    // the last case shows that the old threshold was not touched.
    adjust->eventSystem = nullptr;
    adjust->UpdatePixelDrag(500);
    EXPECT_EQ(events.DragThreshold(), 18);
    EXPECT_EQ(harness_.LogLines().Count(engine::LogLevel::Warning, "no event system assigned"), 1u);
}

}  // namespace
