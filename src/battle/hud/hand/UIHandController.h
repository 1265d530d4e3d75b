// UI::UIHandController: the battle hand: a fixed row of card slots dealt from the draw pile at the
// start, 0.1 s apart, and an empty slot refilled after the rules' draw delay, both on game time
// (nothing moves at speed x0).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "battle/hud/Card.h"
#include "battle/hud/hand/CardDrawHandler.h"
#include "battle/hud/hand/CardSlot.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class Transform;
}

namespace UI {

class UIHandController : public engine::Component {
public:
    static constexpr float kDealInterval = 0.1f;  // seconds of game time between the first cards
    static constexpr int32_t kNoCost = 999;       // the cost floor's start: above every card

    std::vector<engine::Ref<CardSlot>> slots;  // in slot order
    engine::Ref<engine::Object> pfSlot;        // the slot template (kept inactive)
    engine::Ref<engine::Object> gridSlot;      // the row the slots are made in
    CardDrawHandler drawer;
    engine::Routine drawIniCardCo;
    engine::Routine cardRefillCo;

    UIHandController() = default;
    // A copy (a template instantiated) keeps its template and row, with no slots and an empty pile.
    UIHandController(const UIHandController& other)
        : engine::Component(other), pfSlot(other.pfSlot), gridSlot(other.gridSlot), drawer(other.drawer) {}

    // The pile from the player's deck, the slots, then the deal.
    void Init();
    // The pile stops taking cards back first, so the cards finished here never return to it.
    void Fin();

    // The deck of the stage mode: the contract crew in an invasion, the current deck page in the
    // trap modes, none (logged) for any other mode.
    virtual std::vector<std::string> GetUserDeck();
    // Rules.startCardCount slots made from pfSlot under gridSlot.
    void GenerateSlots();
    // (Re)starts the deal; the refill starts when the deal is done.
    void DrawInitCard();
    // The next card of the pile into the first empty slot: its id, or none when no slot is empty
    // or the pile has run dry.
    std::optional<std::string> DrawCard();
    void GenerateCard(CardSlot* slot, const std::string& cardId);
    CardSlot* GetEmptySlot() const;
    engine::Transform* GetCardTransform(int32_t index) const;
    Card* GetHandCard(int32_t index) const;
    // Every slot's card in slot order; an empty slot gives null.
    std::vector<Card*> GetHandCards() const;
    // The first card in slot order that curMana pays for; each dearer card met before it lowers
    // minCost to its cost. Null when none is affordable.
    Card* GetUsableCard(int32_t curMana, int32_t& minCost) const;
    int32_t GetMinimumManaCost() const;

protected:
    engine::Routine DrawInitCardsCo();
    engine::Routine CardRefillCo();

private:
    static int32_t CostOf(const Card* card);
};

}  // namespace UI
