// BuffContainer: a unit's buffs. It makes, renews, ticks and clears them, and is the unit's way
// of taking a buff (GD::IBuffable). Traps carry this one; monsters carry MonsterBuffContainer.
#pragma once

#include <vector>

#include "battle/world/Buff/BuffBase.h"
#include "battle/world/GD/IBuffable.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Unit;

class BuffContainer : public engine::Component, public GD::IBuffable {
public:
    std::vector<engine::Ref<Buff::BuffBase>> buffs;  // in creation order

    BuffContainer() = default;
    // A copy serves the copied unit and starts without buffs.
    BuffContainer(const BuffContainer& other) : engine::Component(other), _unit(other._unit) {}

    void Init(Unit* unit) { _unit = unit; }
    Unit* unit() const { return _unit.Get(); }

    // A Duplicate record always makes a new buff; otherwise the oldest buff of its kind is renewed
    // with it (UpdateData) and only when there is none a new one is made. Null when none could be.
    Buff::BuffBase* TakeBuff(Buff::Data data) override;
    // Makes the kind's buff on the unit's object, lists it, initialises it with the record and with
    // this container's removal callback, and activates it; null when the kind cannot be made.
    virtual Buff::BuffBase* AddNewBuff(const Buff::Data& data);
    // Takes the buff off the list (the removal callback of every buff it made).
    virtual void OnRemoveBuff(Buff::BuffBase* buff);
    // The oldest listed buff of the kind, or null.
    virtual Buff::BuffBase* GetBuff(Buff::Kind kind) const;
    virtual bool HasBuff(const Buff::BuffBase* buff) const;

    // One frame's step, from the newest buff to the oldest: each listed buff that is enabled and
    // activated steps once, whatever removals the steps cause.
    void Process();
    // Removes every buff, newest first (each runs its removal callbacks once), and empties the list.
    void CleanBuffs();
    // The owner's finalise, activate and deactivate: a pooled unit never keeps buffs of a past life.
    void Fin() { CleanBuffs(); }
    void Activate() { CleanBuffs(); }
    void DeActivate() { CleanBuffs(); }

protected:
    engine::Ref<Unit> _unit;
};
