// TrapStat: a trap's stat block, computed from its card's table rows at the card's level, the
// trap's merge level, its buffs and the player's research.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/rules/Stat.h"
#include "data/rules/StatResearch.h"

class TrapStat : public Stat {
public:
    // The research block is the player manager's (null for a trap without research bonus); the
    // trap reads it at every recomputation, so a research level-up reaches it.
    TrapStat(const std::vector<STAT>& collection, std::shared_ptr<const StatResearch> research);

    // Every STAT member but None.
    static std::vector<STAT> CollectStats();

    // Hp, Ap and Figure carried over; everything else anew: the card's stats at cardLv, then the
    // factors of merge level mgLv (above 1), the trap's buffs and the research MaxHp bonus. Only
    // the level values are whole numbers: the later factors may leave fractions. A card or trap
    // the tables lack throws std::out_of_range and leaves the block as it was.
    TrapStat& CalcStat(const std::string& cardId, const std::string& trapId, int32_t cardLv, int32_t mgLv);
    // Keeps Hp, Ap and Figure and forgets every other stat.
    void ClearWithoutDnStats() { ClearWithoutDnStats(stats); }

    const std::shared_ptr<const StatResearch>& Research() const { return _research; }

private:
    static void ClearWithoutDnStats(DicStat& stats);

    std::shared_ptr<const StatResearch> _research;
};
