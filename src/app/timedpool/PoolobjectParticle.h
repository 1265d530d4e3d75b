// PoolobjectParticle: a pooled particle effect that plays its systems and returns itself when they
// are done (or after the given life time when one of them loops).
#pragma once

#include <vector>

#include "app/timedpool/Poolobject.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class ParticleSystem;
}

namespace DevelopeCommon {

class PoolobjectParticle : public Poolobject {
public:
    // Plays every system. Without a looping one it returns after the longest duration seen; with
    // one it returns after life_time seconds when that is above 0, else never by itself.
    void Activate(float life_time) override;
    void OnStart() override { CollectSystems(); }

    // Seconds: the longest main duration seen so far; never shrinks.
    float Duration() const { return _duration; }

protected:
    void CollectSystems();
    engine::Routine ReturnAfter(float seconds);

    std::vector<engine::Ref<engine::ParticleSystem>> _particle_systems;
    float _duration = 0.0f;
    engine::Routine _pending;  // stops with the object
};

}  // namespace DevelopeCommon
