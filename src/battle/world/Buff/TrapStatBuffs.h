// The trap buffs of the user skills: Buff::AtkUp and Buff::AtkSpdUp add their power to the trap's
// Atk or AtkSpd buff value; the trap's stats are recomputed after each change.
#pragma once

#include <memory>

#include "battle/traps/Trap.h"
#include "battle/world/Buff/StatBuff.h"
#include "engine/core/Ref.h"

namespace Buff {

class TrapPowerBuff : public PowerStatBuff {
public:
    engine::Ref<Trap> owner;

    TrapPowerBuff() = default;
    TrapPowerBuff(const TrapPowerBuff& other) = default;

    // The base Init, then the owner looked up on the target.
    void Init(const Data& newData, RemovedCallback removed) override;

protected:
    std::shared_ptr<Stat> TargetStats() const override;
    void Recalc() const override;
};

class AtkUp : public TrapPowerBuff {
protected:
    STAT BuffedStat() const override { return STAT::Atk; }
};

class AtkSpdUp : public TrapPowerBuff {
protected:
    STAT BuffedStat() const override { return STAT::AtkSpd; }
};

}  // namespace Buff
