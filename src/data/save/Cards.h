// UserData::Cards: the owned cards by card id; a card not owned reads as null.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/save/Card.h"
#include "data/save/DicTUD.h"
#include "foundation/DicInt.h"

namespace UserData {

class Cards : public DicTUD<Card> {
public:
    using DicTUD<Card>::DicTUD;

    int32_t GetCount(std::string_view id) const;
    int32_t GetTotalCount(std::string_view id) const;
    int32_t GetLv(std::string_view id) const;  // 1 when not owned
    bool IsHave(std::string_view id) const { return Contains(id); }
    // Not a starting card and never obtained: drives the new-card mark of the card screens.
    bool IsNew(std::string_view id) const;
    // Gives copies of a card; a card not yet owned gets a new record at level 1 first.
    void AddCard(const std::string& id, int32_t count);
    // AddCard for every (id, copies) pair, in the map's order.
    void AddCards(const DicInt& cards);
    // One level up for an owned card, spending the copies its grade and level require. A card
    // not owned, or one whose cost the tables lack, logs an error and nothing changes.
    void LvUp(const std::string& id);

    // Sorts gCards in place by ascending copies ever obtained and keeps its share of n percent
    // least-owned cards: the cards up to index round(n% of the length), halves to even, so 10
    // cards at 50 keep 6. Returns gCards.
    std::vector<std::string>& GetListWithLess(std::vector<std::string>& gCards, int32_t n) const;

    // Developer cheats: copies or levels for every owned card.
    void AddAllCard(int32_t count);
    void AddAllCardLv(int32_t adder);

    // Every card of the rules table's initCards at level 1 with one copy, in that order.
    void SetStartData() override;
    Record GetDefault(const std::string& /*key*/) const override { return nullptr; }

private:
    // The copies a level-up of this card spends: the cost row of its grade and current level.
    static std::optional<int32_t> LvUpReqCard(const Card& card);
};

}  // namespace UserData
