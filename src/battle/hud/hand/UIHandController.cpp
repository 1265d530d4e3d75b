// UI::UIHandController: dealing, refilling and reading the battle hand.
#include "battle/hud/hand/UIHandController.h"

#include <algorithm>

#include "app/pools/PoolFactory.h"
#include "battle/world/StageMan.h"
#include "data/save/LocalData.h"
#include "data/save/UserDataMan.h"
#include "data/tables/Card.h"
#include "data/tables/Rules.h"
#include "engine/core/Transform.h"
#include "engine/text/EnumNames.h"
#include "foundation/LogEx.h"
#include "foundation/YieldCache.h"

namespace UI {

// The order matters: a deal needs both a filled pile and empty slots, and DrawCard gives none if
// either is missing.
void UIHandController::Init() {
    drawer.Init(GetUserDeck());
    GenerateSlots();
    DrawInitCard();
}

void UIHandController::Fin() {
    drawer.Fin();
    // Both routines end before the slots are emptied; a refill still running would see the freed
    // slots and deal into them.
    if (drawIniCardCo) StopRoutine(drawIniCardCo);
    if (cardRefillCo) StopRoutine(cardRefillCo);
    drawIniCardCo = engine::Routine();
    cardRefillCo = engine::Routine();
    for (const engine::Ref<CardSlot>& slot : slots) {
        if (CardSlot* each = slot.Get()) each->Fin();
    }
    slots.clear();
}

std::vector<std::string> UIHandController::GetUserDeck() {
    // Without a stage manager the mode is None, which ends in the default case with an empty deck.
    const StageMode mode = StageMan::HasInstance() ? StageMan::In()->mode : StageMode::None;
    switch (mode) {
        case StageMode::Invasion:
            // The invasion hand is the saved contract's crew; the contract's crew list is not
            // there yet, so the hand stays empty.
            LogEx::E(
                Log::Stage,
                "UIHandController: the PVP contract crew is not built yet: the invasion hand stays empty");
            return {};
        case StageMode::Tutorial:
        case StageMode::Chapter:
        case StageMode::Defense:
        case StageMode::Infinite:
            // The instance is tested first, so the user data is not asked for when no save is
            // open.
            if (!LocalData::HasInstance() || UserDataMan::data().decks() == nullptr) {
                LogEx::E(Log::Stage, "UIHandController: no save is open, so there is no deck");
                return {};
            }
            return UserDataMan::data().decks()->GetCurDeckCards();
        default:
            LogEx::E(Log::Stage, "Wrong mode {0}", engine::ToString(mode));
            return {};
    }
}

void UIHandController::GenerateSlots() {
    const engine::Object* source = pfSlot.Get();
    if (source == nullptr) {
        LogEx::E(Log::UI, "UIHandController: no slot template");
        return;
    }
    // The same rule sets the number of deals in DrawInitCardsCo, so the opening deal makes one
    // attempt per slot.
    const int32_t count = Tables::Rules::Db().data.startCardCount;
    for (int32_t i = 0; i < count; ++i) {
        engine::Object* made = engine::Object::Instantiate(*source, gridSlot.Get());
        // The template is kept inactive, so its copy has to be switched on.
        made->SetActive(true);
        CardSlot* slot = made->GetComponent<CardSlot>();
        // A template without the component still yields a usable slot.
        if (slot == nullptr) slot = made->AddComponent<CardSlot>();
        slot->Init();
        slots.emplace_back(slot);
    }
}

void UIHandController::DrawInitCard() {
    // A deal already under way is stopped, so two of them never fill the row at once.
    if (drawIniCardCo) StopRoutine(drawIniCardCo);
    drawIniCardCo = StartRoutine(DrawInitCardsCo());
}

std::optional<std::string> UIHandController::DrawCard() {
    // The slot is looked up before the pile is touched: a card drawn with no place to go would be
    // lost to the pile.
    CardSlot* slot = GetEmptySlot();
    if (slot == nullptr) return std::nullopt;
    // A deck smaller than the hand runs dry: the other slots stay empty until a card comes back.
    std::optional<std::string> id = drawer.Draw();
    if (!id) return std::nullopt;
    GenerateCard(slot, *id);
    return id;
}

void UIHandController::GenerateCard(CardSlot* slot, const std::string& cardId) {
    if (slot == nullptr) return;
    // One flag picks both the pool entry and the kind of data, so that the card object and what it
    // shows agree.
    const bool monsters = StageMan::HasInstance() && StageMan::In()->mode == StageMode::Invasion;
    Card* card = PoolFactory::GenerateCard<Card>(monsters ? "CardMonster" : "CardTrap", slot->Owner());
    if (card == nullptr) return;  // logged by the pool
    slot->SetCard(monsters ? Card::Data::NewMonsterCard(cardId) : Card::Data::NewTrapCard(cardId), card);
}

CardSlot* UIHandController::GetEmptySlot() const {
    for (const engine::Ref<CardSlot>& slot : slots) {
        // A slot whose component is gone is passed over and does not count as empty. The lowest
        // free slot wins, so gaps fill in slot order.
        if (CardSlot* each = slot.Get(); each != nullptr && each->IsEmpty()) return each;
    }
    return nullptr;
}

engine::Transform* UIHandController::GetCardTransform(int32_t index) const {
    // An index outside the row throws, and so does a negative one, because the cast turns it into
    // a huge number. An empty slot still has a transform.
    return &slots.at(static_cast<size_t>(index))->Owner()->Tf();
}

Card* UIHandController::GetHandCard(int32_t index) const {
    return slots.at(static_cast<size_t>(index))->card.Get();
}

std::vector<Card*> UIHandController::GetHandCards() const {
    std::vector<Card*> cards;
    cards.reserve(slots.size());
    // Empty slots keep their entry as null, so an index in the list is also the slot's index.
    for (const engine::Ref<CardSlot>& slot : slots)
        cards.push_back(slot ? slot->card.Get() : nullptr);
    return cards;
}

// The card must not be null. One without a table row costs 999, so it does not pull a minimum down
// and counts as affordable only from 999 mana.
int32_t UIHandController::CostOf(const Card* card) {
    const Tables::Card::Data* row = Tables::Card::Get(card->cardId);
    return row != nullptr ? row->manaCost : kNoCost;
}

// The caller seeds minCost, and only cards passed over lower it. With 4 mana, costs of 6, 5 and 3
// and a seed of 999, the third card is returned and minCost ends at 5.
Card* UIHandController::GetUsableCard(int32_t curMana, int32_t& minCost) const {
    for (Card* card : GetHandCards()) {
        if (card == nullptr) continue;
        const int32_t cost = CostOf(card);
        if (cost <= curMana) return card;
        minCost = std::min(minCost, cost);
    }
    return nullptr;
}

int32_t UIHandController::GetMinimumManaCost() const {
    // Stays at 999 when the hand holds no card.
    int32_t lowest = kNoCost;
    for (Card* card : GetHandCards()) {
        if (card != nullptr) lowest = std::min(lowest, CostOf(card));
    }
    return lowest;
}

engine::Routine UIHandController::DrawInitCardsCo() {
    const int32_t count = Tables::Rules::Db().data.startCardCount;
    for (int32_t i = 0; i < count; ++i) {
        DrawCard();
        // The wait also follows the last card: with five cards the deals come at about 0 to 0.4 s
        // and the refill starts at about 0.5 s.
        co_await YieldCache::WaitForSeconds(kDealInterval);
    }
    // A refill left from an earlier deal is stopped, so that a single loop feeds the hand.
    if (cardRefillCo) StopRoutine(cardRefillCo);
    cardRefillCo = StartRoutine(CardRefillCo());
}

// Runs until StopRoutine ends it, in Fin or when a new deal finishes.
engine::Routine UIHandController::CardRefillCo() {
    for (;;) {
        if (GetEmptySlot() == nullptr) {
            // A full hand is checked again each frame; without this wait the loop would spin and
            // never give control back.
            co_await engine::wait::NextFrame{};
            continue;
        }
        // One card is dealt per delay: with a delay of 3 s, two empty slots fill after 3 and 6 s.
        // If the pile is dry, the next try comes after another delay.
        co_await YieldCache::WaitForSeconds(Tables::Rules::Db().data.drawCardGlobalDelay);
        DrawCard();
    }
}

}  // namespace UI
