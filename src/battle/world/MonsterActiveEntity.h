// MonsterActiveEntity: a monster's actives (special abilities), one per trigger condition, built
// at each activation; their timers advance in its per-frame step.
#pragma once

#include "battle/world/MonEntityBase.h"
#include "data/tables/MonsterEnums.h"

class MonsterActiveEntity : public MonEntityBase {
public:
    MonsterActiveEntity() = default;
    MonsterActiveEntity(const MonsterActiveEntity& other) : MonEntityBase(other) {}

    // Runs the ready active of the condition; true when one ran. With no actives built, none does.
    virtual bool DoActive(MonsterActiveCondition /*condition*/) { return false; }
};
