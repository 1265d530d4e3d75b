// The monster speed buffs: the owner lookup and the monster's stat block.
#include "battle/world/Buff/MonsterStatBuffs.h"

#include <utility>

#include "battle/world/Buff/BuffTargets.h"

namespace Buff {

void MonsterPowerBuff::Init(const Data& newData, RemovedCallback removed) {
    BuffBase::Init(newData, std::move(removed));
    owner = MonsterOf(data);
}

std::shared_ptr<Stat> MonsterPowerBuff::TargetStats() const {
    return StatsOf(owner.Get());
}

void MonsterPowerBuff::Recalc() const {
    RecalcStats(owner.Get());
}

}  // namespace Buff
