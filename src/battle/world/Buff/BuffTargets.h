// The lookups the buff kinds share: the monster or trap a record's target is, its stat block and
// its recomputation after a buff change.
#pragma once

#include <memory>

#include "battle/world/Buff/Data.h"

class Monster;
class Stat;
class Trap;

namespace Buff {

// The Monster (or Trap) component on the object of the record's target; null when there is none.
Monster* MonsterOf(const Data& data);
Trap* TrapOf(const Data& data);

// The unit's stat block; null for a missing unit or one without stats.
std::shared_ptr<Stat> StatsOf(const Monster* monster);
std::shared_ptr<Stat> StatsOf(const Trap* trap);

// The monster's stats computed again without refilling hit points (MonsterStat::ReCalc); a
// monster the tables lack is logged and keeps its stats.
void RecalcStats(const Monster* monster);
// The trap's stats computed again (TrapData::CalcStat, which logs its own failures).
void RecalcStats(const Trap* trap);

}  // namespace Buff
