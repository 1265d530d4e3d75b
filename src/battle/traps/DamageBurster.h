// DamageBurster: a box that damages at once every damageable unit overlapping it (traps too).
#pragma once

#include <vector>

#include "battle/world/BattleLayers.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"

class DamageBurster : public engine::Component {
public:
    engine::LayerMask layerMask = BattleLayers::MonsterMask();  // the layers a burst tests
    engine::Ref<engine::BoxCollider> burstCol;  // the area (it may be disabled); set by the template
    std::vector<engine::Collider*> hits;        // reused by every burst

    DamageBurster() = default;
    // A copy (a template instantiated) takes the mask and the area, not the last hits.
    DamageBurster(const DamageBurster& other);

    // Every collider of layerMask overlapping burstCol (triggers included) whose object carries an
    // activating unit that takes damage gets one record (damage, attacker, no effect, normal, melee)
    // straight to that unit; a unit with two colliders in the box is hit twice. Nothing found,
    // nothing done.
    void Burst(float damage, engine::Object* attacker);
};
