// UI::CardSlot: dealing into a slot and emptying it.
#include "battle/hud/hand/CardSlot.h"

namespace UI {

void CardSlot::SetCard(const Card::Data& data, Card* newCard) {
    if (newCard == nullptr) return;
    // The card may outlive the slot in its pool, so it reaches the slot through a Ref.
    engine::Ref<CardSlot> self(this);
    newCard->Activate(data, [self] {
        if (CardSlot* slot = self.Get()) slot->OnUse();
    });
    card = newCard;
}

void CardSlot::Fin() {
    if (Card* held = card.Get()) held->Recycle();
    card = nullptr;
}

}  // namespace UI
