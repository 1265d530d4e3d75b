// BomberManBullet: the bomber's bomb. It flies by its row's move (an arc) to the target's body and
// bursts where it lands, hurting every activating monster within its blast radius, the target or
// not. Pooled in "Bullet".
#pragma once

#include <vector>

#include "battle/traps/Bullet/Bullet.h"
#include "engine/core/Ref.h"
#include "engine/physics/CircleCollider.h"

namespace engine {
class Collider;
}

class BomberManBullet : public Bullet {
public:
    static constexpr const char* TEMPLATE = "Prefabs/Battle/Bullet/BomberManBullet";

    engine::Ref<engine::CircleCollider> col;  // the blast area (disabled: only queried)
    std::vector<engine::Collider*> hits;      // scratch of one blast

    BomberManBullet() = default;
    BomberManBullet(const BomberManBullet& other) : Bullet(other), col(other.col) {}

    // The blast radius in units.
    void SetRange(float range);
    float Range() const;

    // Once per flight: the blast, then back to the pool.
    void Hit(Unit* colUnit) override;
    // The burst, the hit sound, then the damage to every activating monster in the blast area
    // (none once the stage has ended); the hit is marked.
    void OnHit();
    // The row's burst effect, scaled by the blast radius plus the configured offset.
    void BurstFx() override;
};
