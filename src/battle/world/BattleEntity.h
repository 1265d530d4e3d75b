// BattleEntity: a monster's combat component: its stat block, its status flags and its buffs.
// Hit points and damage intake come with the monster's combat rules.
#pragma once

#include <memory>

#include "battle/world/Status.h"
#include "data/rules/MonsterStat.h"
#include "battle/world/MonEntityBase.h"

class BuffContainer;

class BattleEntity : public MonEntityBase {
public:
    Status status;                       // reset on each activation
    std::shared_ptr<MonsterStat> stats;  // made new by the spawner after each activation

    // The monster's buff list; null until the monster is initialised.
    virtual BuffContainer* buffCon() const = 0;

protected:
    BattleEntity() = default;
    BattleEntity(const BattleEntity& other) : MonEntityBase(other), status(other.status) {}
};
