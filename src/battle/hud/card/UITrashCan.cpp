// UI::UITrashCan and UI::UITrashcanViewer: trashing a dragged card.
#include "battle/hud/card/UITrashCan.h"

#include <string>

#include "battle/world/Logic_Stage.h"
#include "data/tables/Constant.h"
#include "foundation/DevelopeCommon/Broadcaster.h"
#include "foundation/LogEx.h"

namespace UI {

namespace {

using StateBus = DevelopeCommon::Broadcaster<Logic_CardController::StateChange>;

}  // namespace

void UITrashcanViewer::ChangeState(State s) {
    // Recorded before the animator check, so curState follows the request even when there is no
    // animator to play it.
    curState = s;
    engine::Animator* animator = anim.Get();
    if (animator == nullptr) return;
    for (const State other : {State::Inactive, State::Active, State::OnCard})
        if (other != s) animator->ResetTrigger(engine::EnumName(other));
    animator->SetTrigger(engine::EnumName(s));
}

void UITrashcanViewer::OnCardControlState(Logic_CardController::StateChange change) {
    // Any state other than selected switches the can off, even when a card was over it.
    ChangeState(change.second == CardControlState::selected ? State::Active : State::Inactive);
}

void UITrashcanViewer::OnEnable() {
    // The fee is read at each enable; a cost of 5 reads "-5".
    if (UIText* price = txtPrice.Get()) price->SetFormat("-{0}", Logic_Stage::In()->GetCardDumpCost());
    ChangeState(State::Inactive);
    // Removes an earlier registration before its listener is replaced, so enabling twice does not
    // register twice.
    StopListening();
    stateListener_ =
        DevelopeCommon::Call<Logic_CardController::StateChange>(this, &UITrashcanViewer::OnCardControlState);
    StateBus::EnableListener(Constant::Event::CardControlState, stateListener_);
}

void UITrashcanViewer::OnDisable() {
    StopListening();
}

void UITrashcanViewer::StopListening() {
    // An empty listener stands for "not registered", which is why it is reset after being
    // disabled.
    if (!stateListener_) return;
    StateBus::DisableListener(Constant::Event::CardControlState, stateListener_);
    stateListener_ = nullptr;
}

void UITrashCan::OnPointEnter() {
    Card* card = Logic_Stage::In()->curCard.Get();
    if (card == nullptr) {
        LogEx::W(Log::UI, "드래그하는 카드 없이 point Enter 들어옴");
        return;
    }
    // This is the link between entering and dropping: OnPointerDrop throws away the card recorded
    // here and does not ask the stage for its current one.
    dragCard = card;
    if (UITrashcanViewer* look = viewer.Get()) look->ChangeState(UITrashcanViewer::State::OnCard);
}

void UITrashCan::OnPointExit() {
    if (!dragCard) return;
    // The drag is still going on, so the look returns to ready and not to inactive.
    if (UITrashcanViewer* look = viewer.Get()) look->ChangeState(UITrashcanViewer::State::Active);
}

void UITrashCan::OnPointerDrop() {
    // Fetched before the selection is cleared, so the card to dump is already settled when the
    // drag ends.
    Card* card = dragCard.Get();
    if (card == nullptr) {
        LogEx::W(Log::UI, "드래그 한적없이 Drop함.");
        return;
    }
    // Clearing the selection ends the card's drag first, so its own end of drag installs nothing.
    Logic_CardController::In()->ClearState();
    Logic_Stage::In()->CardDump(card);
    // Forgotten after the dump, so another drop without a new enter ends in the warning above and
    // charges nothing.
    dragCard = nullptr;
    if (UITrashcanViewer* look = viewer.Get()) look->ChangeState(UITrashcanViewer::State::Inactive);
}

}  // namespace UI
