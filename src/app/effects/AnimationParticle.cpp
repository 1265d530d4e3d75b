// The first system's play on enable and stop on disable.
#include "app/effects/AnimationParticle.h"

#include "engine/core/Object.h"
#include "foundation/LogEx.h"

// Ties a particle effect to the enabled state of its object. The systems are collected once, on
// creation, unless the list is already filled, in which case it is kept. Enabling and disabling
// then act on the first entry only, and only if it plays on awake.
void AnimationParticle::Reset() {
    if (!particles.empty()) return;
    for (engine::ParticleSystem* system : GetComponentsInChildren<engine::ParticleSystem>(false))
        particles.emplace_back(system);
}

engine::ParticleSystem* AnimationParticle::First() const {
    engine::ParticleSystem* first = particles.empty() ? nullptr : particles.front().Get();
    if (first == nullptr) LogEx::logE(Owner(), "AnimationParticle has no particle system");
    return first;
}

void AnimationParticle::OnEnable() {
    engine::ParticleSystem* first = First();
    if (first != nullptr && first->PlayOnAwake()) first->Play(true);
}

void AnimationParticle::OnDisable() {
    engine::ParticleSystem* first = First();
    // Clearing as well as stopping removes the live particles, so the next enable starts from an
    // empty effect.
    if (first != nullptr && first->PlayOnAwake())
        first->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
}
