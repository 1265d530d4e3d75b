// The monster buffs that add their power to one speed value: Buff::Slow (slowing traps, percent of
// speed removed), Buff::SlowTr (the treasure's slow on its carrier) and Buff::MovSpdUp (percent of
// speed added). The monster's stats are recomputed after each change, hit points kept.
#pragma once

#include <memory>

#include "battle/world/Buff/StatBuff.h"
#include "battle/world/Monster.h"
#include "engine/core/Ref.h"

namespace Buff {

class MonsterPowerBuff : public PowerStatBuff {
public:
    engine::Ref<Monster> owner;

    MonsterPowerBuff() = default;
    MonsterPowerBuff(const MonsterPowerBuff& other) = default;

    // The base Init, then the owner looked up on the target.
    void Init(const Data& newData, RemovedCallback removed) override;

protected:
    std::shared_ptr<Stat> TargetStats() const override;
    void Recalc() const override;
};

class Slow : public MonsterPowerBuff {
protected:
    STAT BuffedStat() const override { return STAT::Slow; }
};

class SlowTr : public MonsterPowerBuff {
protected:
    STAT BuffedStat() const override { return STAT::Slow; }
};

class MovSpdUp : public MonsterPowerBuff {
protected:
    STAT BuffedStat() const override { return STAT::MovSpd; }
};

}  // namespace Buff
