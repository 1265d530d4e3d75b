// The stat block's buff sums and the speed-debuff cap.
#include "data/rules/Stat.h"

#include <algorithm>

#include "data/tables/Rules.h"

Stat::Stat(const std::vector<STAT>& collection)
    : stats(DicStat::Generate(collection)), buffs(DicStat::Generate(BuffStats())) {}

// Only the current values come from the argument; the buffs start at 0.
Stat::Stat(const DicStat& stats) : stats(stats), buffs(DicStat::Generate(BuffStats())) {}

std::vector<STAT> Stat::BuffStats() {
    return {STAT::Slow,      STAT::Boost,     STAT::Atk,      STAT::AtkSpd,
            STAT::Knockback, STAT::Pvp_AtkUp, STAT::Pvp_HpUp, STAT::Pvp_MovSpdUp};
}

float Stat::GetBuffStat(STAT stat) const {
    const float* stored = buffs.Find(stat);
    const float value = stored != nullptr ? *stored : 0.0f;
    if (stat != STAT::Slow) return value;
    // Capping on reading keeps the sum reversible. With a limit of 50, slows of 40 and 30 sum to
    // 70 and read as 50; taking off the 30 leaves 40, where a sum stored as 50 would leave 20.
    const float limit = static_cast<float>(Tables::Rules::Db().data.limitMaxMovSpdDebuff);
    return std::min(value, limit);
}
