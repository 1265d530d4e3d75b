// MonsterActiveEntity: a monster's actives (special abilities), one per trigger condition, built
// at each activation; their timers advance in its per-frame step.
#pragma once

#include <map>

#include "battle/world/MonEntityBase.h"
#include "data/tables/MonsterEnums.h"
#include "engine/core/Ref.h"

class MonsterActiveBase;
class Unit;

class MonsterActiveEntity : public MonEntityBase {
public:
    MonsterActiveEntity() = default;
    // A copy holds no actives: they are built at activation.
    MonsterActiveEntity(const MonsterActiveEntity& other) : MonEntityBase(other) {}

    // Empties the actives, then makes, activates and adds one for each id of the monster's row, in
    // order; an id whose kind makes nothing, or whose condition is taken already, adds nothing.
    void Activate() override;
    // Every active is deactivated and its component destroyed.
    void DeActivate() override;
    // Each active's timer advances by this frame's game time.
    void Process() override;

    // Runs the ready active of the condition; true when one ran. The condition's own test is not
    // made (the callers of Die, Fire, Wall and Attackable have met it).
    virtual bool DoActive(MonsterActiveCondition condition) { return DoActive(condition, nullptr); }
    bool DoActive(MonsterActiveCondition condition, Unit* param);
    // Whether the monster has an active of the condition.
    virtual bool HasActive(MonsterActiveCondition condition) const;
    // Runs the ready active of the condition when the condition's own test holds (param: the unit
    // the try is about, such as the trap a wall active teleports past); true when one ran.
    virtual bool TryActive(MonsterActiveCondition condition, Unit* param);

    // The active of the condition, or null.
    MonsterActiveBase* GetActive(MonsterActiveCondition condition) const;
    // The active of the condition when it is ready (usages left, delay passed), else null.
    MonsterActiveBase* GetReadyActive(MonsterActiveCondition condition) const;
    size_t ActiveCount() const { return _actives.size(); }

private:
    std::map<MonsterActiveCondition, engine::Ref<MonsterActiveBase>> _actives;
};
