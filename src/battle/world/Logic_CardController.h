// Logic_CardController: the hand-card selection of a battle as the battle UI sees it. Every accepted
// change of the selection is announced as "CardDragStateChange" with the card and its state.
#pragma once

#include <cstdint>
#include <utility>

#include "battle/hud/Card.h"
#include "engine/core/Ref.h"
#include "engine/text/EnumNames.h"
#include "foundation/Velmora/MonoSingletonWithCreateDontDestory.h"

enum class CardControlState : int32_t { none = 0, selected = 1 };
DEEPVAULT_ENUM_NAMES(CardControlState, none, selected)

class Logic_CardController : public Velmora::MonoSingletonWithCreateDontDestory<Logic_CardController> {
public:
    // What "CardDragStateChange" carries: the card (null for none) and the new state.
    using StateChange = std::pair<UI::Card*, CardControlState>;

    CardControlState controlState = CardControlState::none;
    engine::Ref<UI::Card> curCard;

    // Null forgets the card (always announced); the current card again toggles it off; any other
    // card becomes the selected one.
    void SetCard(UI::Card* card);
    // Stores and announces the state; the same card in the same state is ignored unless forced.
    void TransitionControlState(CardControlState state, UI::Card* card, bool isForce);
    void OnBeginDrag(UI::Card* card);
    void OnEndDrag();
    // Forgets the selected hand card (the trash can, the wave clear and the token draw).
    void ClearState();
    void OnTouchCard(UI::Card* card);
};
