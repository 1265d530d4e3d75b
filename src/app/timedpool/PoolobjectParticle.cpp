// The self-returning pooled particle effect.
#include "app/timedpool/PoolobjectParticle.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/render/particles/ParticleSystem.h"
#include "foundation/YieldCache.h"

namespace DevelopeCommon {

// Plays the particle systems found under the object and schedules a single return to the pool,
// timed by the longest duration or, when a system loops, by the given life time.
void PoolobjectParticle::CollectSystems() {
    _particle_systems.clear();
    for (engine::ParticleSystem* system : GetComponentsInChildren<engine::ParticleSystem>(true))
        _particle_systems.emplace_back(system);
}

void PoolobjectParticle::Activate(float life_time) {
    CollectSystems();
    bool loops = false;
    for (const auto& ref : _particle_systems) {
        engine::ParticleSystem* system = ref.Get();
        if (system == nullptr) continue;
        _duration = std::max(_duration, system->Duration());
        system->Play(false);
        loops = loops || system->Loop();
    }
    StopRoutine(_pending);
    _pending = {};
    // On a first use with durations 0.5 and 1.2 and no loop, the wait is 1.2 seconds. With a loop
    // and life_time 0, which is what Pop passes, no wait starts and someone else has to recycle
    // it.
    if (!loops) _pending = StartRoutine(ReturnAfter(_duration));
    else if (life_time > 0) _pending = StartRoutine(ReturnAfter(life_time));
}

engine::Routine PoolobjectParticle::ReturnAfter(float seconds) {
    co_await YieldCache::WaitForSeconds(seconds);
    Recycle();
}

}  // namespace DevelopeCommon
