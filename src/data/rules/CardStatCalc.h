// CardStatCalc: the stat formulas of cards and their traps: compound level growth from the card
// table, merge-level factors, buffs. In every formula a stat the block does not hold is left alone.
#pragma once

#include <cstdint>
#include <string_view>

#include "data/tables/StatsView.h"
#include "foundation/DicStat.h"
#include "foundation/STAT.h"

class CardStatCalc {
public:
    // The card's base stats (its Tables::CardStat row) grown to the level.
    static DicStat CalcLv(std::string_view cardId, int32_t lv);
    // Adds every base stat onto stats (a stat not held counts 0), then the level growth from the
    // base values.
    static void CalcLv(DicStat& stats, std::string_view cardId, int32_t lv);
    // Level growth with the card's Tables::Card factors: Atk and RngAtk by atkLv and MaxHp by
    // hpLv compounded, then cut down to whole numbers; AtkSpd by atkSpdLv and Frozen by frozenLv
    // added per level above 1.
    static void _CalcLv(DicStat& stats, Tables::StatsView baseStats, std::string_view cardId, int32_t lv);

    // base x (k + 1)^(lv - 1), when the base holds the stat.
    static void AddCompound(DicStat& stats, Tables::StatsView baseStats, STAT stat, float k, int32_t lv);
    // (lv - 1) x k + base, when the base holds the stat.
    static void AddPlus(DicStat& stats, Tables::StatsView baseStats, STAT stat, float k, int32_t lv);
    // (1 + (lv - 1) x k percent) x base, when the base holds the stat.
    static void AddPercent(DicStat& stats, Tables::StatsView baseStats, STAT stat, float k, int32_t lv);
    // Rounds the value down to a whole number.
    static void CutDecimal(DicStat& stats, STAT stat);
    // value x (1 + k percent).
    static void Multiply(DicStat& stats, STAT stat, float k);
    // value + k.
    static void AddPlus(DicStat& stats, STAT stat, float k);

    // The factors of merge level 2 or 3 (only that level's) of the card the Tables::Trap row
    // (trapId, mgLv) names: Atk, RngAtk, MaxHp, AtkSpd, Slow, Stun and Knockback by percent, MaxAp
    // and Frozen added.
    static void CalcMgLv(DicStat& stats, std::string_view trapId, int32_t mgLv);
    // Atk and RngAtk by the Atk buff, AtkSpd by the AtkSpd buff (percent).
    static void CalcBuff(DicStat& stats, const DicStat& buffStat);

    // (k + 1)^(lv - 1) in single precision, the power taken in double and rounded once.
    static float Compound(float k, int32_t lv);
};
