// Buff::StatBuff: adding to and taking back from one buff value of the target's stats.
#include "battle/world/Buff/StatBuff.h"

#include "data/rules/Stat.h"

namespace Buff {

void StatBuff::DeActivate() {
    Withdraw();
    BuffBase::DeActivate();
}

void StatBuff::Apply(STAT stat, float amount) {
    const std::shared_ptr<Stat> stats = TargetStats();
    if (stats == nullptr) return;
    if (_isApplied) {
        if (const std::shared_ptr<Stat> held = _block.lock()) held->SubBuffStat(_appliedStat, _applied);
    }
    stats->AddBuffStat(stat, amount);
    _block = stats;
    _appliedStat = stat;
    _applied = amount;
    _isApplied = true;
    Recalc();
}

void StatBuff::Withdraw() {
    if (!_isApplied) return;
    _isApplied = false;
    // The block may have gone (the unit was given a new one): then there is nothing to undo.
    if (const std::shared_ptr<Stat> held = _block.lock()) {
        held->SubBuffStat(_appliedStat, _applied);
        Recalc();
    }
    _block.reset();
    _applied = 0.0f;
}

void PowerStatBuff::Activate() {
    BuffBase::Activate();
    Apply(BuffedStat(), data.power);
}

void PowerStatBuff::UpdateData(const Data& newData) {
    BuffBase::UpdateData(newData);
    if (isActivated) Apply(BuffedStat(), data.power);
}

}  // namespace Buff
