// The bottom-bar state holder.
#include "battle/hud/panel/UIStageBottom.h"

namespace UI {

namespace {

// A toggler that was never wired is skipped, so a layout may supply just some of the three.
void Off(const engine::Ref<Toggler>& toggler) {
    if (Toggler* each = toggler.Get()) each->SetToggle(false);
}

}  // namespace

void UIStageBottom::Transition(State next) {
    state = next;
    // The other states are only stored; the trash toggler is switched on by OnDragStateChanged
    // instead.
    if (next != State::None) return;
    Off(toggleStart);
    Off(toggleSpeed);
    Off(toggleTrash);
}

void UIStageBottom::OnDragStateChanged(const Logic_CardController::StateChange& change) {
    if (Toggler* trash = toggleTrash.Get()) trash->SetToggle(change.second == CardControlState::selected);
}

}  // namespace UI
