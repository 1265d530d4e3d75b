// StatResearch: the player's research bonuses, one value per research stat, computed from the
// saved research levels. One block is shared by the player manager and every trap of the player.
#pragma once

#include <memory>
#include <vector>

#include "data/save/Research.h"
#include "foundation/DicStat.h"
#include "foundation/STAT.h"

class StatResearch {
public:
    DicStat stats;  // R_MaxHpUp ... R_BossDmgUp

    // The nine research stats at 0.
    StatResearch();

    // R_MaxHpUp ... R_BossDmgUp in STAT order.
    static std::vector<STAT> CollectStats();

    // The value; a stat not held is added with 0.
    float& operator[](STAT stat) { return stats[stat]; }
    // The value without adding anything: 0 for a stat not held.
    float Get(STAT stat) const {
        const float* value = stats.Find(stat);
        return value != nullptr ? *value : 0.0f;
    }

    // Sets the bonus of every saved research (ResearchStatCalc::CalcOptions).
    void CalcStat(const std::vector<std::shared_ptr<UserData::Research>>& researches);
};
