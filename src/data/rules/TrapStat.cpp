// The trap stat block.
#include "data/rules/TrapStat.h"

#include <utility>

#include "data/rules/CardStatCalc.h"
#include "engine/text/EnumNames.h"

TrapStat::TrapStat(const std::vector<STAT>& collection, std::shared_ptr<const StatResearch> research)
    : Stat(collection), _research(std::move(research)) {}

std::vector<STAT> TrapStat::CollectStats() {
    std::vector<STAT> all;
    for (const auto& [member, name] : engine::EnumNames<STAT>()) {
        if (member != STAT::None) all.push_back(member);
    }
    return all;
}

void TrapStat::ClearWithoutDnStats(DicStat& stats) {
    // The three values must be read before Clear, which would lose them.
    const float hp = stats.Get(STAT::Hp);
    const float ap = stats.Get(STAT::Ap);
    const float figure = stats.Get(STAT::Figure);
    stats.Clear();
    stats.Set(STAT::Hp, hp);
    stats.Set(STAT::Ap, ap);
    stats.Set(STAT::Figure, figure);
}

TrapStat& TrapStat::CalcStat(const std::string& cardId, const std::string& trapId, int32_t cardLv,
                             int32_t mgLv) {
    // All steps work on a copy that replaces stats only at the end, so an exception on the way
    // leaves no half-computed block.
    DicStat next = stats;
    ClearWithoutDnStats(next);
    CardStatCalc::CalcLv(next, cardId, cardLv);
    // Merge level 1 is the base without a factor, so trapId is not used by this step until level
    // 2.
    if (mgLv > 1) CardStatCalc::CalcMgLv(next, trapId, mgLv);
    CardStatCalc::CalcBuff(next, buffs);
    // Comes after the level, merge and buff steps, so the research bonus applies to the MaxHp they
    // produced. Hp is not refilled by it.
    if (_research != nullptr) CardStatCalc::Multiply(next, STAT::MaxHp, _research->Get(STAT::R_MaxHpUp));
    stats = std::move(next);
    return *this;
}
