// MonsterStat: a monster's stat block, computed from the monster table with stage growth and the
// PVP or wave bonuses, and its speed buffs; a recomputation keeps the current hit points.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/world/StageMode.h"
#include "data/rules/Stat.h"

// What a stat block asks of the monster it belongs to. The battle's MonsterBody answers from the
// monster's components; a block without one (the data check, a table test) weighs no treasure and
// tells nobody of its speed.
class MonsterStatBody {
public:
    virtual ~MonsterStatBody() = default;
    // The weight of the treasure the monster carries now; 0 for none.
    virtual int32_t TreasureWeight() const = 0;
    // After each computation that kept the block: the monster's movement takes the new speed.
    virtual void SpeedChanged() const = 0;
};
using MonsterStatBodyPtr = std::shared_ptr<const MonsterStatBody>;

class MonsterStat : public Stat {
public:
    explicit MonsterStat(const std::vector<STAT>& collection = CollectStats()) : Stat(collection) {}

    // MaxHp, Hp, Atk, AtkSpd, Range and MovSpd.
    static std::vector<STAT> CollectStats();

    // Computes the block for the monster's body (it gives the carried treasure's weight and takes
    // the new speed; null for a block outside a battle): the Tables::Monster row grown to lv, the PVP bonuses
    // in Invasion and Defense or the wave row's bonuses in Tutorial and Chapter, then the speed buffs (never
    // below 0). Hp is kept unless refill sets it to MaxHp. A monster or wave the tables lack throws
    // std::out_of_range and leaves the block as it was.
    MonsterStat& CalcStat(MonsterStatBodyPtr body, const std::string& monsterId, int32_t lv, StageMode mode,
                          const std::optional<std::string>& waveId, bool refill);
    // CalcStat again with what the last one was given (after a buff change, a treasure taken or
    // dropped, a heal).
    void ReCalc(bool refill);
    // Keeps Hp and forgets every other stat.
    void ClearWithoutDynamicStats() { ClearWithoutDynamicStats(stats); }

    // The base values of the monster's row, with the weight of the treasure it carries.
    void GetBaseStat(DicStat& stats, const std::string& monsterId) const;
    // value x (k + 1)^(lv - 1).
    static void AddCompound(DicStat& stats, STAT stat, float k, int32_t lv);

    const std::string& MonsterId() const { return _monsterId; }
    int32_t Lv() const { return _lv; }
    StageMode Mode() const { return _mode; }

private:
    static void ClearWithoutDynamicStats(DicStat& stats);
    void ApplyModeBonus(DicStat& stats) const;
    void ApplySpeedBuffs(DicStat& stats) const;
    MonsterStatBodyPtr _body;
    std::string _monsterId;
    int32_t _lv = 0;
    std::optional<std::string> _waveId;
    StageMode _mode = StageMode::None;
};
