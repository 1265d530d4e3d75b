// MonsterAnimEventEntity: turns the events keyed into a monster's skeleton animations into hits,
// projectile launches, skill spawns and walk pulses. It has the monster components' lifecycle.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Monster;

class MonsterAnimEventEntity : public engine::Component {
public:
    MonsterAnimEventEntity() = default;
    MonsterAnimEventEntity(const MonsterAnimEventEntity& other)
        : engine::Component(other), monster_(other.monster_) {}

    // Stores the monster; called once, when the pooled instance is made.
    virtual void Init(Monster* owner);
    virtual void Fin() {}
    virtual void Activate() {}
    virtual void DeActivate() {}

    Monster* monster() const;

private:
    engine::Ref<engine::Component> monster_;  // the owning Monster
};
