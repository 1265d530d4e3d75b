// The buff kinds' target lookups and stat recomputation.
#include "battle/world/Buff/BuffTargets.h"

#include <exception>

#include "battle/traps/Trap.h"
#include "battle/world/BattleEntity.h"
#include "battle/world/Monster.h"
#include "data/rules/MonsterStat.h"
#include "foundation/Actor.h"
#include "foundation/LogEx.h"

namespace Buff {

namespace {

// Leads from a buff record to the unit it changes and on to that unit's stats. The target is held
// as an Actor, so the lookup goes through its object to the Monster or Trap component there, and a
// target of the other sort gives null. Each step passes null along, so the calls can be chained
// without checks between them.
template <class T>
T* ComponentOf(const engine::Ref<Actor>& target) {
    const Actor* actor = target.Get();
    const engine::Object* object = actor != nullptr ? actor->Owner() : nullptr;
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

}  // namespace

Monster* MonsterOf(const Data& data) {
    return ComponentOf<Monster>(data.target);
}

Trap* TrapOf(const Data& data) {
    return ComponentOf<Trap>(data.target);
}

std::shared_ptr<Stat> StatsOf(const Monster* monster) {
    const BattleEntity* battle = monster != nullptr ? monster->battle.Get() : nullptr;
    // The caller shares ownership, so the stat block outlives the monster for as long as the
    // pointer is held.
    return battle != nullptr ? std::shared_ptr<Stat>(battle->stats) : nullptr;
}

std::shared_ptr<Stat> StatsOf(const Trap* trap) {
    return trap != nullptr ? std::shared_ptr<Stat>(trap->data.stats) : nullptr;
}

void RecalcStats(const Monster* monster) {
    const BattleEntity* battle = monster != nullptr ? monster->battle.Get() : nullptr;
    if (battle == nullptr || battle->stats == nullptr) return;
    // A failed recomputation ends here as a warning; let through, it would break off the buff
    // change that asked for it.
    try {
        battle->stats->ReCalc(false);
    } catch (const std::exception& error) {
        LogEx::W(Log::Battle, "Monster {0}: stats not recomputed after a buff change: {1}", monster->id,
                 error.what());
    }
}

void RecalcStats(const Trap* trap) {
    if (trap != nullptr) trap->data.CalcStat();
}

}  // namespace Buff
