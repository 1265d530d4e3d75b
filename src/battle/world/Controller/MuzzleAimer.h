// MuzzleAimer: turns a head part (a gun, a bow) of a monster towards its attack target, and back
// to rest when there is none. It runs in the platformer body's step, as one of its abilities.
#pragma once

#include "engine/core/Ref.h"
#include "engine/physics/PlatformerAbility.h"

class Unit;

namespace engine {
class Object;
}

class MuzzleAimer : public engine::PlatformerAbility {
public:
    engine::Ref<Unit> unit;            // the owning unit (the first one up the tree when unset)
    engine::Ref<engine::Object> head;  // the part that is turned

    MuzzleAimer() = default;
    MuzzleAimer(const MuzzleAimer& other);

    // The AI sets it when it starts an attack and clears it (null) while idle or moving.
    void SetTarget(Unit* target);
    Unit* target() const { return _target.Get(); }
    // Degrees about Z: towards the target, or 0 (facing right) and 180 (facing left) at rest.
    float angle() const { return _angle; }

    void ProcessAbility() override;

private:
    float _angle = 0.0f;
    engine::Ref<Unit> _target;
};
