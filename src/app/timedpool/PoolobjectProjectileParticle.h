// PoolobjectProjectileParticle: a pooled particle effect that flies from a start to an end point at
// a speed and calls back on arrival.
#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "app/timedpool/PoolobjectParticle.h"

namespace DevelopeCommon {

class PoolobjectProjectileParticle : public PoolobjectParticle {
public:
    using HitCallback = std::function<void(glm::vec3)>;

    bool IsPlaying() const { return _isPlaying; }
    // Projectiles are placed by PlayToTarget only; the position stays as it is.
    void SetPosition(glm::vec3 /*pos*/) override {}
    // Speed in units per second. Arrives once closer than 0.5 units to `end`: returns itself to the
    // pool, then calls callback_hit with `end`.
    void PlayToTarget(glm::vec3 start, glm::vec3 end, float speed, HitCallback callback_hit);

private:
    engine::Routine Flight(glm::vec3 start, glm::vec3 end, float speed);

    bool _isPlaying = false;
    HitCallback _callback_hit;
    glm::vec3 _cur_pos{0.0f};
    engine::Routine _flight;
};

}  // namespace DevelopeCommon
