// The per-runtime particle stepper.
#include "engine/render/particles/ParticleSystemStepper.h"

#include "engine/core/Time.h"
#include "engine/render/particles/ParticleSystem.h"
#include "engine/tween/RuntimeBound.h"

namespace engine {
namespace {
detail::RuntimeBound<ParticleSystemStepper>& Bound() {
    static detail::RuntimeBound<ParticleSystemStepper> bound;
    return bound;
}
}  // namespace

ParticleSystemStepper::ParticleSystemStepper(Runtime& runtime) {
    // Enrols in the animation phase; Detach takes it out again.
    runtime.AddSystem(FramePhase::Animation, this, 30);
}

ParticleSystemStepper& ParticleSystemStepper::Get() {
    return Bound().Get();
}

ParticleSystemStepper* ParticleSystemStepper::Find() {
    // Without a runtime this gives null before the bound instance is looked up, so OnDisable can
    // skip the removal.
    return Runtime::Instance() ? Bound().Find() : nullptr;
}

void ParticleSystemStepper::Step(FramePhase) {
    const float scaled = Time::Delta();
    const float unscaled = Time::UnscaledDelta();
    // Each system picks its clock by its own settings, and listed systems that are not active and
    // enabled are passed over without aging.
    systems_.ForEach([&](ParticleSystem& system) {
        if (system.IsActiveAndEnabled()) system.Advance(system.Settings().unscaledTime ? unscaled : scaled);
    });
}

}  // namespace engine
