// The monster stat block over the monster, wave and rules tables.
#include "data/rules/MonsterStat.h"

#include <utility>

#include "data/rules/CardStatCalc.h"
#include "data/tables/Monster.h"
#include "data/tables/Rules.h"
#include "data/tables/TableLookup.h"
#include "data/tables/Wave.h"

namespace {

// Builds a monster's stats on a scratch copy: base row, level growth, mode bonuses, then speed
// buffs, with percentages turned into multipliers (25 becomes 1.25, 0 leaves the value alone).
// CalcStat runs the steps in that order and replaces the live block only when none of them throws;
// otherwise it puts the remembered inputs back. The steps read the body, mode and wave id from
// members, so CalcStat stores those before it computes. ReCalc sends the same members through
// CalcStat again.
float Factor(float percent) {
    return percent * 0.01f + 1.0f;
}

void MultiplyBy(DicStat& stats, STAT stat, float percent) {
    stats.Set(stat, stats.Get(stat) * Factor(percent));
}

}  // namespace

std::vector<STAT> MonsterStat::CollectStats() {
    return {STAT::MaxHp, STAT::Hp, STAT::Atk, STAT::AtkSpd, STAT::Range, STAT::MovSpd};
}

void MonsterStat::ClearWithoutDynamicStats(DicStat& stats) {
    // Read before Clear, which would otherwise lose the damage the monster has already taken.
    const float hp = stats.Get(STAT::Hp);
    stats.Clear();
    stats.Set(STAT::Hp, hp);
}

MonsterStat& MonsterStat::CalcStat(MonsterStatBodyPtr body, const std::string& monsterId, int32_t lv,
                                   StageMode mode, const std::optional<std::string>& waveId, bool refill) {
    // What the last good computation was given comes back when this one throws.
    MonsterStatBodyPtr lastBody = _body;
    std::string lastMonsterId = _monsterId;
    std::optional<std::string> lastWaveId = _waveId;
    const int32_t lastLv = _lv;
    const StageMode lastMode = _mode;
    _body = std::move(body);
    _monsterId = monsterId;
    _lv = lv;
    _mode = mode;
    _waveId = waveId;

    DicStat next = stats;
    try {
        ClearWithoutDynamicStats(next);
        GetBaseStat(next, monsterId);
        // The rule is a percentage: 10 gives k = 0.1, so a base of 100 becomes 100 x 1.1^2 = 121
        // at level 3 and stays 100 at level 1.
        const float growth = Tables::Rules::Db().data.monGrowthPerStage * 0.01f;
        AddCompound(next, STAT::Atk, growth, lv);
        AddCompound(next, STAT::MaxHp, growth, lv);
        ApplyModeBonus(next);
        ApplySpeedBuffs(next);
    } catch (...) {
        _body = std::move(lastBody);
        _monsterId = std::move(lastMonsterId);
        _waveId = std::move(lastWaveId);
        _lv = lastLv;
        _mode = lastMode;
        throw;
    }
    // Comes after growth and bonuses so that a refill gives the final MaxHp.
    if (refill) next.Set(STAT::Hp, next.Get(STAT::MaxHp));
    stats = std::move(next);
    // Told only after the new block is in place, so a body that reads the speed back gets the new
    // one.
    if (_body != nullptr) _body->SpeedChanged();
    return *this;
}

void MonsterStat::ReCalc(bool refill) {
    // Copies, because CalcStat takes both by reference while it overwrites the members they come
    // from.
    const std::optional<std::string> waveId = _waveId;
    const std::string monsterId = _monsterId;
    CalcStat(_body, monsterId, _lv, _mode, waveId, refill);
}

void MonsterStat::GetBaseStat(DicStat& stats, const std::string& monsterId) const {
    const Tables::Monster::Data& row =
        Tables::Lookup::Require(Tables::Monster::Get(monsterId), "Monster", monsterId);
    // Asked anew in each computation, so a treasure picked up or dropped changes Weight only at
    // the next ReCalc.
    const int32_t treasureWeight = _body != nullptr ? _body->TreasureWeight() : 0;
    stats.Set(STAT::MaxHp, row.hp);
    stats.Set(STAT::Atk, row.atk);
    stats.Set(STAT::AtkSpd, row.atkSpd);
    stats.Set(STAT::Range, row.atkRng);
    stats.Set(STAT::MovSpd, row.movSpd);
    stats.Set(STAT::AtkRatio, static_cast<float>(row.atkRatio));
    stats.Set(STAT::Weight, static_cast<float>(row.weight + treasureWeight));
    stats.Set(STAT::FrozenResist, static_cast<float>(row.frozenResist));
    stats.Set(STAT::StunResist, static_cast<float>(row.stunResist));
    stats.Set(STAT::KnockbackResist, 0.0f);
    stats.Set(STAT::SpringResist, 0.0f);
    stats.Set(STAT::SlowResist, static_cast<float>(row.slowResist));
}

void MonsterStat::AddCompound(DicStat& stats, STAT stat, float k, int32_t lv) {
    stats.Set(stat, stats.Get(stat) * CardStatCalc::Compound(k, lv));
}

void MonsterStat::ApplyModeBonus(DicStat& stats) const {
    const Tables::Rules::Data& rules = Tables::Rules::Db().data;
    // Bonuses on the same stat multiply instead of adding up: a rule bonus of 20 and a buff of 10
    // give 1.2 x 1.1 = 1.32, not 1.30.
    if (_mode == StageMode::Invasion || _mode == StageMode::Defense) {
        MultiplyBy(stats, STAT::MaxHp, rules.pvpMonsterHpBonus);
        MultiplyBy(stats, STAT::Atk, rules.pvpMonsterAtkBonus);
        MultiplyBy(stats, STAT::Atk, GetBuffStat(STAT::Pvp_AtkUp));
        MultiplyBy(stats, STAT::MaxHp, GetBuffStat(STAT::Pvp_HpUp));
        MultiplyBy(stats, STAT::MovSpd, GetBuffStat(STAT::Pvp_MovSpdUp));
    } else if ((_mode == StageMode::Tutorial || _mode == StageMode::Chapter) && _waveId &&
               !_waveId->empty()) {
        const Tables::Wave::Data& wave =
            Tables::Lookup::Require(Tables::Wave::Get(*_waveId), "Wave", *_waveId);
        MultiplyBy(stats, STAT::Atk, wave.atk);
        MultiplyBy(stats, STAT::MaxHp, wave.hp);
        MultiplyBy(stats, STAT::AtkSpd, wave.atkSpd);
        MultiplyBy(stats, STAT::MovSpd, wave.movSpd);
    }
}

void MonsterStat::ApplySpeedBuffs(DicStat& stats) const {
    float speed = stats.Get(STAT::MovSpd);
    // Each buff scales the result of the one before: speed 2 with MovSpd 50, Boost 0 and Slow 30
    // gives 2 x 1.5 x 1 x 0.7 = 2.1.
    speed = speed * Factor(GetBuffStat(STAT::MovSpd));
    speed = speed * Factor(GetBuffStat(STAT::Boost));
    speed = speed * (1.0f - GetBuffStat(STAT::Slow) * 0.01f);
    // A Slow above 100 makes its factor negative; the floor turns that into standing still instead
    // of moving backwards.
    stats.Set(STAT::MovSpd, speed < 0.0f ? 0.0f : speed);
}
