// MeteorBullet: the meteor perk's projectile. It falls by its row's move onto a point without
// target and bursts there, dealing its damage as user-skill damage to every activating monster
// whose collider lies in its impact box. Pooled in "Bullet".
#pragma once

#include <vector>

#include "battle/traps/Bullet/Bullet.h"
#include "engine/core/Ref.h"

namespace engine {
class BoxCollider;
class Collider;
}  // namespace engine

class MeteorBullet : public Bullet {
public:
    static constexpr const char* TEMPLATE = "Prefabs/Battle/Bullet/MeteorBullet";

    engine::Ref<engine::BoxCollider> burstCol;  // the impact area (disabled: only queried)
    std::vector<engine::Collider*> hits;        // scratch of one impact

    MeteorBullet() = default;
    MeteorBullet(const MeteorBullet& other) : Bullet(other), burstCol(other.burstCol) {}

    // Arrival (or a touch, when the row allows one): the impact once per flight, then back to the
    // pool.
    void Hit(Unit* colUnit) override;
    // The burst, the hit sound, then the damage to each collider of an activating monster in the
    // impact box (a monster with two colliders there is hit twice; nobody once the stage has
    // ended); the hit is marked.
    void OnHit();
};
