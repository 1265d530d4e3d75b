// Card and trap stat formulas over the card, card-stat and trap tables.
#include "data/rules/CardStatCalc.h"

#include <cmath>
#include <string>

#include "data/tables/Card.h"
#include "data/tables/CardStat.h"
#include "data/tables/TableLookup.h"
#include "data/tables/Trap.h"

namespace {

// Percent as a factor: 10 gives 1.1.
float Factor(float percent) {
    return percent * 0.01f + 1.0f;
}

const Tables::Card::Data& CardRow(std::string_view cardId) {
    return Tables::Lookup::Require(Tables::Card::Get(cardId), "Card", cardId);
}

}  // namespace

// Level 1 gives the exponent 0 and so the factor 1, which leaves the base value as it is. With k
// 0.1, level 3 gives 1.1 * 1.1 = 1.21.
float CardStatCalc::Compound(float k, int32_t lv) {
    const float base = k + 1.0f;
    return static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(lv - 1)));
}

DicStat CardStatCalc::CalcLv(std::string_view cardId, int32_t lv) {
    const Tables::StatsView baseStats = Tables::CardStat::GetBaseStats(cardId);
    // Starting from a copy keeps the stats that have no level growth at their base value.
    DicStat stats = baseStats.Copy();
    _CalcLv(stats, baseStats, cardId, lv);
    return stats;
}

void CardStatCalc::CalcLv(DicStat& stats, std::string_view cardId, int32_t lv) {
    const Tables::StatsView baseStats = Tables::CardStat::GetBaseStats(cardId);
    for (const auto& [stat, value] : baseStats)
        stats.AddVal(stat, value);
    _CalcLv(stats, baseStats, cardId, lv);
}

// Each grown stat is computed from baseStats and then set, so it replaces what stats held for it.
// Ranged attack shares the growth rate of attack. The cuts must follow the compound steps; attack
// speed and frozen are not cut and keep their fractions.
void CardStatCalc::_CalcLv(DicStat& stats, Tables::StatsView baseStats, std::string_view cardId, int32_t lv) {
    const Tables::Card::Data& card = CardRow(cardId);
    AddCompound(stats, baseStats, STAT::Atk, card.atkLv, lv);
    AddCompound(stats, baseStats, STAT::RngAtk, card.atkLv, lv);
    AddCompound(stats, baseStats, STAT::MaxHp, card.hpLv, lv);
    CutDecimal(stats, STAT::Atk);
    CutDecimal(stats, STAT::RngAtk);
    CutDecimal(stats, STAT::MaxHp);
    AddPlus(stats, baseStats, STAT::AtkSpd, card.atkSpdLv, lv);
    AddPlus(stats, baseStats, STAT::Frozen, card.frozenLv, lv);
}

// A base of 50 with k 0.1 at level 3 becomes 60.5, which CutDecimal later lowers to 60. A stat the
// card lacks is not created.
void CardStatCalc::AddCompound(DicStat& stats, Tables::StatsView baseStats, STAT stat, float k, int32_t lv) {
    if (!baseStats.Has(stat)) return;
    stats.Set(stat, baseStats.Get(stat) * Compound(k, lv));
}

// Linear growth: a base of 1.5 with k 0.2 at level 4 gives 3 * 0.2 + 1.5 = 2.1.
void CardStatCalc::AddPlus(DicStat& stats, Tables::StatsView baseStats, STAT stat, float k, int32_t lv) {
    if (!baseStats.Has(stat)) return;
    stats.Set(stat, static_cast<float>(lv - 1) * k + baseStats.Get(stat));
}

// The percent grows linearly and does not compound: a base of 200 with k 5 at level 3 gets 10
// percent and becomes 220.
void CardStatCalc::AddPercent(DicStat& stats, Tables::StatsView baseStats, STAT stat, float k, int32_t lv) {
    if (!baseStats.Has(stat)) return;
    stats.Set(stat, Factor(static_cast<float>(lv - 1) * k) * baseStats.Get(stat));
}

void CardStatCalc::CutDecimal(DicStat& stats, STAT stat) {
    if (float* value = stats.Find(stat)) *value = std::floor(*value);
}

// Here k is a percent, so 0 leaves the value unchanged and -100 makes it 0. A stat that is absent
// stays absent.
void CardStatCalc::Multiply(DicStat& stats, STAT stat, float k) {
    if (float* value = stats.Find(stat)) *value = Factor(k) * *value;
}

// Unlike the overload with base stats, this adds a flat amount to the current value, with no level
// involved.
void CardStatCalc::AddPlus(DicStat& stats, STAT stat, float k) {
    if (float* value = stats.Find(stat)) *value = *value + k;
}

// Scales the values stats already hold, so it belongs after CalcLv, which would set the grown
// stats afresh. The trap row leads to its card, and that card's merge row supplies the bonuses.
// Most are percents, while MaxAp and Frozen are flat amounts.
void CardStatCalc::CalcMgLv(DicStat& stats, std::string_view trapId, int32_t mgLv) {
    const Tables::Trap::Data* trap = Tables::Trap::Get(trapId, mgLv);
    // Thrown before any stat is touched, so the caller's stats are unchanged on this failure.
    if (trap == nullptr)
        throw std::out_of_range("Tables::Trap has no row \"" + std::string(trapId) + "\" at level " +
                                std::to_string(mgLv));
    const Tables::CardStat::Data& cardStat =
        Tables::Lookup::Require(Tables::CardStat::Get(trap->cardId), "CardStat", trap->cardId);
    const Tables::CardStat::MergeData& merge = cardStat.GetMergeLvData(mgLv);
    Multiply(stats, STAT::Atk, merge.atk);
    Multiply(stats, STAT::RngAtk, merge.atk);
    Multiply(stats, STAT::MaxHp, merge.hp);
    Multiply(stats, STAT::AtkSpd, merge.atkSpd);
    Multiply(stats, STAT::Slow, merge.slow);
    Multiply(stats, STAT::Stun, merge.stun);
    Multiply(stats, STAT::Knockback, merge.knockback);
    AddPlus(stats, STAT::MaxAp, static_cast<float>(merge.ap));
    AddPlus(stats, STAT::Frozen, merge.frozen);
}

// Only Atk and AtkSpd of the buff are read, both as percents, and the attack buff covers ranged
// attack too. An absent buff counts as 0 percent, a factor of 1. A buff of 20 turns 50 into 60.
void CardStatCalc::CalcBuff(DicStat& stats, const DicStat& buffStat) {
    const float* atk = buffStat.Find(STAT::Atk);
    const float* atkSpd = buffStat.Find(STAT::AtkSpd);
    Multiply(stats, STAT::Atk, atk != nullptr ? *atk : 0.0f);
    Multiply(stats, STAT::RngAtk, atk != nullptr ? *atk : 0.0f);
    Multiply(stats, STAT::AtkSpd, atkSpd != nullptr ? *atkSpd : 0.0f);
}
