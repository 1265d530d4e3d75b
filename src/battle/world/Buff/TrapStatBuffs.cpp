// The trap attack buffs: the owner lookup and the trap's stat block.
#include "battle/world/Buff/TrapStatBuffs.h"

#include <utility>

#include "battle/world/Buff/BuffTargets.h"

namespace Buff {

void TrapPowerBuff::Init(const Data& newData, RemovedCallback removed) {
    BuffBase::Init(newData, std::move(removed));
    owner = TrapOf(data);
}

std::shared_ptr<Stat> TrapPowerBuff::TargetStats() const {
    return StatsOf(owner.Get());
}

void TrapPowerBuff::Recalc() const {
    RecalcStats(owner.Get());
}

}  // namespace Buff
