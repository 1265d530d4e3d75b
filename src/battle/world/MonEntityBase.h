// MonEntityBase: the base of a monster's components (behaviour, combat, movement, drawing,
// actives), each bound to its owning monster.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Monster;

class MonEntityBase : public engine::Component {
public:
    // Stores the monster; called once, when the pooled instance is made.
    virtual void Init(Monster* owner);
    virtual void Fin() {}
    virtual void Activate() {}
    virtual void DeActivate() {}
    // The per-frame step, run by the monster only while the stage plays (the behaviour, the combat
    // entity, the movement and the actives have one).
    virtual void Process() {}

    Monster* monster() const;

protected:
    MonEntityBase() = default;
    MonEntityBase(const MonEntityBase& other) : engine::Component(other), monster_(other.monster_) {}

private:
    engine::Ref<engine::Component> monster_;  // the owning Monster
};
