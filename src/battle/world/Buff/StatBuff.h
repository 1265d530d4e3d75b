// Buff::StatBuff: the shared part of the buffs that raise one buff value of their target's stats
// (slows, speed-ups, trap attack bonuses, wind). It remembers exactly what it added, so a renewal
// with another power and the final removal take back that amount and the stat never drifts.
#pragma once

#include <memory>

#include "battle/world/Buff/BuffBase.h"
#include "foundation/STAT.h"

class Stat;

namespace Buff {

class StatBuff : public BuffBase {
public:
    StatBuff() = default;
    // A copy is a buff of its own and has added nothing yet.
    StatBuff(const StatBuff& other) : BuffBase(other) {}

    // Takes back what the buff added, then clears isActivated.
    void DeActivate() override;

    // What the buff has added and to which stat; 0 while it holds nothing.
    STAT appliedStat() const { return _appliedStat; }
    float appliedAmount() const { return _applied; }
    bool isApplied() const { return _isApplied; }

protected:
    // The stat block the buff writes to, or null while the target has none.
    virtual std::shared_ptr<Stat> TargetStats() const = 0;
    // Recomputes the target's stats after a change of its buff values.
    virtual void Recalc() const = 0;

    // Adds amount to the buff value of stat and recomputes. A buff already holding an amount takes
    // it back first, so at most one amount is ever held.
    void Apply(STAT stat, float amount);
    // Takes back the held amount (if any) from the block it went to and recomputes.
    void Withdraw();

private:
    std::weak_ptr<Stat> _block;  // the block the held amount went to
    STAT _appliedStat = STAT::None;
    float _applied = 0.0f;
    bool _isApplied = false;
};

// The stat buffs of Buff::Kind whose renewal keeps the stat and follows the new power: Slow, SlowTr
// and MovSpdUp on monsters, AtkUp and AtkSpdUp on traps.
class PowerStatBuff : public StatBuff {
public:
    PowerStatBuff() = default;
    PowerStatBuff(const PowerStatBuff& other) = default;

    // isActivated, then the record's power added to the kind's stat.
    void Activate() override;
    // The record replaced; an active buff then holds the new power in place of the old one.
    void UpdateData(const Data& newData) override;

protected:
    virtual STAT BuffedStat() const = 0;
};

}  // namespace Buff
