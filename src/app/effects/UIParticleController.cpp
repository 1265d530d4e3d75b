// Particle systems of a screen, started and stopped by index.
#include "app/effects/UIParticleController.h"

#include "engine/core/Object.h"
#include "foundation/LogEx.h"

// Turns an index from an event into a particle system: both handlers go through At, which logs and
// returns null for an index outside the list and for an entry that gives no system, so they need
// only skip null.
engine::ParticleSystem* UIParticleController::At(int32_t index) const {
    // The sign is tested before the cast: with three entries, -1 fails the first test and 3 the
    // second, so neither reads the list.
    engine::ParticleSystem* system = index >= 0 && static_cast<size_t>(index) < particles.size()
                                         ? particles[static_cast<size_t>(index)].Get()
                                         : nullptr;
    if (system == nullptr) LogEx::logE(Owner(), "UIParticleController has no particle system {0}", index);
    return system;
}

void UIParticleController::OnStartParticle(int32_t index) {
    if (engine::ParticleSystem* system = At(index)) system->Play(true);
}

void UIParticleController::OnStopParticle(int32_t index) {
    if (engine::ParticleSystem* system = At(index))
        system->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
}
