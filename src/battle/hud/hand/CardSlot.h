// UI::CardSlot: one place in the hand row; it holds at most one card and lets go of it when the
// card leaves the hand.
#pragma once

#include "battle/hud/Card.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace UI {

class CardSlot : public engine::Component {
public:
    engine::Ref<Card> card;  // null while the slot is empty

    CardSlot() = default;
    // A copy (a template instantiated) starts empty.
    CardSlot(const CardSlot& other) : engine::Component(other) {}

    void Init() { card = nullptr; }
    // Deals the card into the slot: the card shows the data and empties the slot when it leaves.
    void SetCard(const Card::Data& data, Card* newCard);
    void OnUse() { card = nullptr; }
    // Recycles the held card, if any.
    void Fin();
    bool IsEmpty() const { return card.Get() == nullptr; }
};

}  // namespace UI
