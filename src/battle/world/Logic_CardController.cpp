// Logic_CardController: selection changes and their announcement to the battle UI.
#include "battle/world/Logic_CardController.h"

#include "battle/hud/Card.h"
#include "data/tables/Constant.h"
#include "foundation/DevelopeCommon/Broadcaster.h"

void Logic_CardController::SetCard(UI::Card* card) {
    // Null is tested first: with nothing selected, a null card would also equal curCard, and the
    // unforced branch would then be swallowed by the early return in TransitionControlState.
    if (card == nullptr)
        TransitionControlState(CardControlState::none, nullptr, true);
    else if (card == curCard.Get())
        TransitionControlState(CardControlState::none, nullptr, false);
    else
        TransitionControlState(CardControlState::selected, card, false);
}

void Logic_CardController::TransitionControlState(CardControlState state, UI::Card* card, bool isForce) {
    if (card == curCard.Get() && state == controlState && !isForce) return;
    // Both fields are stored before the event goes out, so a receiver that reads curCard or
    // controlState finds the same values as in the payload.
    curCard = card;
    controlState = state;
    DevelopeCommon::Broadcaster<StateChange>::SendEvent(Constant::Event::CardControlState, StateChange(card, state),
                                                        DevelopeCommon::TypeOfMessage::dontRequireReceiver);
}

void Logic_CardController::OnBeginDrag(UI::Card* card) {
    // SetCard toggles the current card off, so a drag that starts on the selected card must not
    // reach it.
    if (card != curCard.Get()) SetCard(card);
}

void Logic_CardController::OnEndDrag() { SetCard(nullptr); }

void Logic_CardController::ClearState() { SetCard(nullptr); }

void Logic_CardController::OnTouchCard(UI::Card* card) { SetCard(card); }
