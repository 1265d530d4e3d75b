// RifleSpiderBullet: the rifle spider's aimed shot. It hits only its own target: the damage, then a
// slow on a target that survives it. A shot whose target is gone hurts nobody it touches.
#pragma once

#include <glm/glm.hpp>

#include "battle/traps/Bullet/Bullet.h"

class RifleSpiderBullet : public Bullet {
public:
    float _slowDuration = 0.0f;  // seconds
    float _slowPower = 0.0f;     // the spider's Slow stat

    void SetData(float power, float duration) {
        _slowPower = power;
        _slowDuration = duration;
    }

    // Faces the end point (no angle offset).
    void LinearLookAt(glm::vec3 endPoint) override { _LookTarget(endPoint, 0.0f); }
    // Ignores the unit touched. Once per flight on its own activating target: damage, the slow
    // when the target still activates, the burst, then marked hit and recycled. The hit sound in
    // every case; with the target gone the projectile stays for the row's lose-target rule (and
    // the base recycles it should it arrive anyway).
    void Hit(Unit* colUnit) override;
    // The row's burst at the projectile, following the target's body.
    void BurstFx() override;
};
