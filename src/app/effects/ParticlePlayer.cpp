// Play on enable, stop and clear on disable.
#include "app/effects/ParticlePlayer.h"

#include "engine/core/Object.h"

// Ties one particle system to the enabled state of its object: Reset fills an empty reference from
// the same object, and both hooks do nothing when the reference gives null.
void ParticlePlayer::Reset() {
    if (!particle) particle = GetComponent<engine::ParticleSystem>();
}

void ParticlePlayer::OnEnable() {
    engine::ParticleSystem* system = particle.Get();
    if (system != nullptr && !system->IsPlaying()) system->Play(true);
}

void ParticlePlayer::OnDisable() {
    engine::ParticleSystem* system = particle.Get();
    if (system != nullptr && system->IsPlaying())
        system->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
}
