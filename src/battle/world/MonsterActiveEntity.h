// MonsterActiveEntity: a monster's actives (special abilities), one per trigger condition, built
// at each activation; their timers advance in its per-frame step.
#pragma once

#include "battle/world/MonEntityBase.h"
#include "data/tables/MonsterEnums.h"

class Unit;

class MonsterActiveEntity : public MonEntityBase {
public:
    MonsterActiveEntity() = default;
    MonsterActiveEntity(const MonsterActiveEntity& other) : MonEntityBase(other) {}

    // Runs the ready active of the condition; true when one ran. With no actives built, none does.
    virtual bool DoActive(MonsterActiveCondition /*condition*/) { return false; }
    // Whether the monster has an active of the condition.
    virtual bool HasActive(MonsterActiveCondition /*condition*/) const { return false; }
    // Runs the ready active of the condition when the condition's own test holds (param: the unit
    // the try is about, such as the trap a wall active teleports past); true when one ran.
    virtual bool TryActive(MonsterActiveCondition /*condition*/, Unit* /*param*/) { return false; }
};
