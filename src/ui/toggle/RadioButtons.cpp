// The radio-style switchers: object rows, toggle buttons, their group and the effect button.
#include "foundation/ExtentionMethod.h"
#include "ui/toggle/S_EffectButton.h"
#include "ui/toggle/S_Toggle.h"
#include "ui/toggle/S_ToggleButton.h"
#include "ui/toggle/S_ToggleButtonGroup.h"

namespace {

// Runs radio-style rows, where one entry is selected and the rest are not. S_ToggleButtonGroup
// hooks its buttons through SetAction, and a click then leads to its SetActiveTarget, which shows
// one button's targets and hides the others'. S_Toggle does the same for plain objects, and
// S_EffectButton also switches its button and colour effect. SetEach is the step the two button
// types share.
void SetEach(const std::vector<engine::Ref<engine::Object>>& objects, bool active) {
    for (const engine::Ref<engine::Object>& entry : objects)
        ExtentionMethod::SetActiveSelf(entry.Get(), active);
}

}  // namespace

void S_Toggle::SetActiveTarget(int target) {
    for (size_t i = 0; i < groups.size(); ++i) {
        // A target outside the row, such as -1, matches no index and hides every object.
        ExtentionMethod::SetActiveSelf(groups[i].Get(), static_cast<int>(i) == target);
    }
}

void S_ToggleButton::SetAction(Action act_pannel, Action act_group, int btn_index) {
    if (!btn) btn = GetComponent<engine::Button>();
    engine::Button* button = btn.Get();
    if (button == nullptr) return;
    // The listener copies the action and the index, because it runs after this call's parameters
    // are gone.
    if (act_pannel) button->onClick.Add([act_pannel, btn_index] { act_pannel(btn_index); });
    if (act_group) button->onClick.Add([act_group, btn_index] { act_group(btn_index); });
}

void S_ToggleButton::ActivateButton() {
    SetEach(toggleTargets, true);
}

void S_ToggleButton::DeActivateButton() {
    SetEach(toggleTargets, false);
}

void S_ToggleButtonGroup::OnEnable() {
    // Only the first enabling picks the start button, so a row that is hidden and shown again
    // keeps its selection.
    if (enabledOnce) return;
    enabledOnce = true;
    for (const engine::Ref<S_ToggleButton>& entry : buttons) {
        if (S_ToggleButton* each = entry.Get()) each->DeActivateButton();
    }
    if (S_ToggleButton* start = btn_On_AtStart.Get()) {
        start->ActivateButton();
    } else if (!buttons.empty()) {
        if (S_ToggleButton* first = buttons.front().Get()) first->ActivateButton();
    }
}

void S_ToggleButtonGroup::SetButtonAction(std::function<void(int)> onToggleButton) {
    // The listeners hold a Ref instead of a bare this and look the group up at each click, doing
    // nothing when it yields null.
    engine::Ref<S_ToggleButtonGroup> self(this);
    auto select = [self](int index) {
        if (S_ToggleButtonGroup* group = self.Get()) group->SetActiveTarget(index);
    };
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (S_ToggleButton* each = buttons[i].Get())
            each->SetAction(onToggleButton, select, static_cast<int>(i));
    }
}

void S_ToggleButtonGroup::SetActiveTarget(int target) {
    // Buttons are handled in index order, so an object listed by two of them ends in the state the
    // later one gives it.
    for (size_t i = 0; i < buttons.size(); ++i) {
        S_ToggleButton* each = buttons[i].Get();
        if (each == nullptr) continue;
        if (static_cast<int>(i) == target) {
            each->ActivateButton();
        } else {
            each->DeActivateButton();
        }
    }
}

void S_EffectButton::OnCreate() {
    if (!btn) btn = Owner()->GetOrAddComponent<engine::Button>();
    if (!effect) effect = Owner()->GetOrAddComponent<engine::HueEffect>();
}

void S_EffectButton::SetActivate(bool IsActive) {
    SetEach(toggleTargets, IsActive);
    if (engine::Button* button = btn.Get()) button->SetInteractable(IsActive);
    if (engine::HueEffect* colour = effect.Get()) colour->SetEnabled(!IsActive);
}
