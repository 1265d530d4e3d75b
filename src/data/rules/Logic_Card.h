// Logic_Card: the card screens' questions about levelling a card up: what the next level costs in
// copies and gold, and whether the player's level allows it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "data/save/Card.h"
#include "data/tables/Card.h"
#include "data/tables/CardLvUpCost.h"
#include "foundation/Velmora/MonoSingletonWithCreateDontDestory.h"

// The cost row of a card is the one of its grade and current level: the price of the next level.
// The questions expect an owned card; for a card not owned, or one whose rows the tables lack,
// the checks answer false and the amounts 0, with a log line.
class Logic_Card : public Velmora::MonoSingletonWithCreateDontDestory<Logic_Card> {
public:
    // The saved record; null when the card is not owned (or no save is open).
    std::shared_ptr<UserData::Card> GetUserCard(const std::string& cardId) const;
    const Tables::Card::Data* GetTbl(const std::string& cardId) const { return Tables::Card::Get(cardId); }
    const Tables::CardLvUpCost::Data* GetCostTbl(const std::string& cardId, int32_t lv) const;

    bool HasEnoughCard(const std::string& cardId) const;
    bool HasEnoughGold(const std::string& cardId) const;
    // The card is below the card-level cap of the player's level.
    bool IsEnoughUserLv(const std::string& cardId) const;
    // Copies, then gold, then the player level, stopping at the first that falls short.
    bool IsLvUpPossible(const std::string& cardId) const;
    int32_t GetRequireCardToNextLv(const std::string& cardId) const { return GetLvUpReqCard(cardId); }
    // The copies a level-up spends.
    int32_t GetLvUpReqCard(const std::string& cardId) const;
    int32_t GetRequireGoldToNextLv(const std::string& cardId) const;
    // The first player level from the current one on whose card-level cap is higher than the
    // current cap; the current level when no level raises it.
    int32_t GetRequireUserLv() const;
    // The card has reached the card-level cap of the highest player level.
    bool IsMaxLv(const std::string& cardId) const;

private:
    // The cost row of the card's next level; null, with a log line, when there is none.
    const Tables::CardLvUpCost::Data* NextCost(const std::string& cardId) const;
    static int32_t PlayerLv();
};
