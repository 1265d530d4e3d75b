// The focus popup: the hole shrinking onto and following its target, the tap that presses the
// framed button, the timed close, and the component form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/UITestScreens.h"
#include "ui/blind/BlindFocusTemplates.h"
#include "ui/blind/Pop_BlindFocus.h"
#include "ui/blind/UIBlindFocus.h"
#include "ui/blind/UICutoutMask.h"

namespace {

using UI::Pop_BlindFocus;

// Adds the focus popup's templates to the registry before a test opens one. The game canvas comes
// from the base fixture and parents the targets, and the calls list records the callbacks in the
// order they run.
class Pop_BlindFocusTest : public uitest::UIFixture {
protected:
    Pop_BlindFocusTest() {
        TemplateRegistry::Register(engine::Templates::Get(), "ui-blind", UI::BlindFocusTemplates::List());
    }

    // A button of 200 x 80 on the game canvas, away from the centre.
    engine::Button* MakeButton(glm::vec2 at = {120.0f, -300.0f}) {
        engine::Object* object = engine::Object::Create("Target", game->Owner());
        auto* rect = object->AddComponent<engine::RectTransform>();
        rect->SetSizeDelta({200.0f, 80.0f});
        rect->SetAnchoredPosition(at);
        object->AddComponent<engine::Image>();
        auto* button = object->AddComponent<engine::Button>();
        // The entry notes whether the popup was still in the opened list when the button's handler
        // ran, so one string checks both the click and its place relative to the close.
        button->onClick.Add([this, button] {
            calls.push_back(std::string("button") + (Open() ? "+open" : ""));
            (void)button;
        });
        return button;
    }
    // Gives the most recently opened popup, or null when the list is missing or empty or its last
    // entry is of another type.
    Pop_BlindFocus* Open() const {
        const auto* list = game->GetOpenedList(UIID::Pop_BlindFocus);
        return list && !list->empty() ? dynamic_cast<Pop_BlindFocus*>(list->back().Get()) : nullptr;
    }
    static glm::vec2 HoleSize(Pop_BlindFocus* popup) { return popup->rt->Size(); }

    std::vector<std::string> calls;
};

// The framed hole is 10 units larger than the target in each direction, so the 200 x 80 button
// ends with a hole of 210 x 90.
TEST_F(Pop_BlindFocusTest, SetShrinksOntoTheButtonAndATapRunsOnCloseThenTheButtonThenCloses) {
    engine::Button* target = MakeButton();
    Pop_BlindFocus* popup =
        Pop_BlindFocus::Set(
            target, [this] { calls.push_back("focused"); }, [this] { calls.push_back("onClose"); })
            ->Open();
    ASSERT_NE(popup, nullptr);
    // At 0.1 s the hole is still on its way, and the focused callback must not have run yet.
    harness.StepSeconds(0.1);
    EXPECT_TRUE(calls.empty());
    EXPECT_GT(HoleSize(popup).x, 210.0f) << "still shrinking";
    // 0.3 s after opening, the shrink is over and the callback has run exactly once.
    harness.StepSeconds(0.2);
    EXPECT_EQ(calls, std::vector<std::string>{"focused"});
    EXPECT_NEAR(HoleSize(popup).x, 210.0f, 1e-3f);
    EXPECT_NEAR(HoleSize(popup).y, 90.0f, 1e-3f);
    // World positions are compared because popup and button have different parents, so their local
    // positions need not agree.
    const glm::vec3 hole = popup->Tf().Position();
    const glm::vec3 button = target->Tf().Position();
    EXPECT_NEAR(hole.x, button.x, 1e-3f);
    EXPECT_NEAR(hole.y, button.y, 1e-3f);

    ASSERT_TRUE(popup->btn->Owner()->ActiveSelf());
    // One tap sets off the whole chain. The +open suffix proves that the button's handler ran
    // before the popup left the opened list; closing first would record a plain button entry.
    popup->btn->onClick.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"focused", "onClose", "button+open"}));
    EXPECT_FALSE(popup->IsOpened());
    EXPECT_EQ(Open(), nullptr);
}

TEST_F(Pop_BlindFocusTest, TheHoleFollowsAMovingButton) {
    engine::Button* target = MakeButton();
    Pop_BlindFocus* popup = Pop_BlindFocus::Set(target, nullptr, nullptr)->Open();
    ASSERT_NE(popup, nullptr);
    // The target moves right after the popup opens, from (120, -300) to (-50, 400). A position
    // read once at opening would leave the hole at the old place.
    target->GetComponent<engine::RectTransform>()->SetAnchoredPosition({-50.0f, 400.0f});
    harness.StepFrames(2);
    EXPECT_NEAR(popup->Tf().Position().x, target->Tf().Position().x, 1e-3f);
    EXPECT_NEAR(popup->Tf().Position().y, target->Tf().Position().y, 1e-3f);
}

TEST_F(Pop_BlindFocusTest, TimedFocusIgnoresTapsAndClosesAfterItsGameTime) {
    engine::Button* target = MakeButton();
    Pop_BlindFocus* popup = Pop_BlindFocus::SetTimer(target, 1.5f)->Open();
    ASSERT_NE(popup, nullptr);
    const engine::Ref<Pop_BlindFocus> ref(popup);  // closing may destroy the popup
    // The tap area can still be invoked in this mode, but it must neither press the target nor
    // close the popup.
    popup->btn->onClick.Invoke();
    EXPECT_TRUE(calls.empty()) << "the target button is not pressed";
    EXPECT_TRUE(popup->IsOpened());
    // 1.4 s is just short of the 1.5 s limit; the further 0.2 s takes the total to 1.6 s, past it.
    harness.StepSeconds(1.4);
    ASSERT_TRUE(ref);
    EXPECT_TRUE(ref->IsOpened());
    harness.StepSeconds(0.2);
    // Either outcome counts as closed: the popup has been destroyed, or it still exists but is no
    // longer open.
    EXPECT_TRUE(!ref || !ref->IsOpened());
}

// Covers a rect target and a world position, neither with a button to press. Both popups stay open
// together, so closing one must leave the other alone.
TEST_F(Pop_BlindFocusTest, FocusModesWithoutAButton) {
    engine::Object* area = engine::Object::Create("Area", game->Owner());
    auto* rect = area->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({300.0f, 100.0f});

    // Focus only: no tap target, stays until closed from outside.
    Pop_BlindFocus* focusOnly = Pop_BlindFocus::SetFocus(rect, true)->Open();
    ASSERT_NE(focusOnly, nullptr);
    EXPECT_FALSE(focusOnly->btn->Owner()->ActiveSelf());
    // Three seconds are enough to show that no timer runs; the hole has settled at 300 + 10 = 310
    // wide.
    harness.StepSeconds(3.0);
    EXPECT_TRUE(focusOnly->IsOpened());
    EXPECT_NEAR(HoleSize(focusOnly).x, 310.0f, 1e-3f);

    // A second blind opens beside the first; a world focus with time 0 closes on a tap only.
    Pop_BlindFocus* world = Pop_BlindFocus::SetWorldFocus({1.0f, 2.0f, 0.0f}, 40.0f, 50.0f, 0.0f)->Open();
    ASSERT_NE(world, nullptr);
    EXPECT_NE(world, focusOnly);
    EXPECT_TRUE(world->btn->Owner()->ActiveSelf());
    // A time of 0 means no timed close, not an immediate one, so the popup is still open after
    // three seconds.
    harness.StepSeconds(3.0);
    EXPECT_TRUE(world->IsOpened());
    world->btn->onClick.Invoke();
    EXPECT_FALSE(world->IsOpened());
    EXPECT_TRUE(focusOnly->IsOpened());
    focusOnly->Close();
    EXPECT_FALSE(focusOnly->IsOpened());

    // Every opening takes a cleared parameter.
    auto fresh = Pop_BlindFocus::SetFocus(rect, false);
    // This parameter is filled but never opened. The world focus before it had its own settings,
    // and none of them may be carried over into this one.
    EXPECT_FALSE(fresh->isWorldTarget);
    EXPECT_EQ(fresh->timer, 0.0f);
    EXPECT_FALSE(fresh->onClose);
}

TEST_F(Pop_BlindFocusTest, TheDimImageKeepsOneCutOutOfTheHole) {
    engine::Button* target = MakeButton();
    Pop_BlindFocus* popup = Pop_BlindFocus::Set(target, nullptr, nullptr)->Open();
    ASSERT_NE(popup, nullptr);
    auto* mask = popup->Owner()->Find("Dim")->GetComponent<UI::UICutoutMask>();
    ASSERT_NE(mask, nullptr);
    // The mask points at the very rect the popup moves and resizes, not at a copy, so the cut-out
    // keeps up with the hole by itself.
    EXPECT_EQ(mask->CutOutHole(), popup->rt.Get());
}

// The component form reacts to the target's own clicks instead of laying a tap area over it.
// Hiding happens on every click while it is shown, but the click callback belongs to one
// FocusButton call and runs once.
TEST_F(Pop_BlindFocusTest, ComponentBlindHidesOnTheButtonsClicksAndCallsOnClickOnce) {
    engine::Button* target = MakeButton();
    engine::Object* blindObject = engine::Object::Create("Focus", game->Owner());
    blindObject->AddComponent<engine::RectTransform>();
    auto* blind = blindObject->AddComponent<UI::UIBlindFocus>();
    int clicked = 0;
    bool focused = false;
    blind->FocusButton(
        target, [&clicked] { ++clicked; }, [&focused] { focused = true; });
    // The same 0.3 s as for the popup, and the same 10 units of extra width.
    harness.StepSeconds(0.3);
    EXPECT_TRUE(focused);
    EXPECT_NEAR(blind->rect->Size().x, 210.0f, 1e-3f);
    target->onClick.Invoke();
    EXPECT_EQ(clicked, 1);
    EXPECT_FALSE(blindObject->ActiveSelf());
    // Shown again without a new FocusButton call: the next click still hides it, but the count
    // stays at 1 because the callback has been used up.
    blind->Toggle(true);
    target->onClick.Invoke();
    EXPECT_EQ(clicked, 1);
    EXPECT_FALSE(blindObject->ActiveSelf());
}

}  // namespace
