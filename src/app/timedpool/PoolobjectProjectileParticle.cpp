// The flying pooled particle effect.
#include "app/timedpool/PoolobjectProjectileParticle.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "foundation/YieldCache.h"

namespace DevelopeCommon {

// Flies the object in a straight line. PlayToTarget places and activates it, replaces an earlier
// flight and stores the callback; the Flight routine then moves it at the end of each frame until
// it is near the end point, returns it to the pool and reports the hit.
void PoolobjectProjectileParticle::PlayToTarget(glm::vec3 start, glm::vec3 end, float speed, HitCallback callback_hit) {
    _isPlaying = true;
    Owner()->SetActive(true);
    _cur_pos = start;
    Owner()->Tf().SetPosition(start);
    _callback_hit = std::move(callback_hit);
    StopRoutine(_flight);
    _flight = StartRoutine(Flight(start, end, speed));
}

engine::Routine PoolobjectProjectileParticle::Flight(glm::vec3 start, glm::vec3 end, float speed) {
    const glm::vec3 offset = end - start;
    // Start and end the same: no direction to face or fly; it arrives on its first step.
    const float length = glm::length(offset);
    const glm::vec3 direction = length > 0.0f ? offset / length : glm::vec3(0.0f);
    if (length > 0.0f) {
        // For a nearly vertical flight the y axis runs along the view direction and cannot define
        // a sideways axis, so x serves as up.
        const glm::vec3 up = std::abs(direction.y) > 0.999f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        Owner()->Tf().SetRotation(glm::quatLookAtLH(direction, up));
    }
    while (true) {
        co_await YieldCache::WaitForEndOfFrame;
        _cur_pos += direction * engine::Time::Delta() * speed;
        Owner()->Tf().SetPosition(_cur_pos);
        const glm::vec3 left = end - _cur_pos;
        if (glm::dot(left, left) < 0.25f) {
            Recycle();
            // The member is emptied before the call, so a callback stored by a PlayToTarget made
            // inside it is not wiped afterwards.
            if (HitCallback callback = std::move(_callback_hit)) {
                _callback_hit = nullptr;
                callback(end);
            }
            co_return;
        }
    }
}

}  // namespace DevelopeCommon
