// The per-runtime animator system.
#include "engine/render/animator/AnimatorSystem.h"

#include "engine/core/Time.h"
#include "engine/render/animator/Animator.h"
#include "engine/tween/RuntimeBound.h"

namespace engine {
namespace {
// Keeps one animator system per runtime and, in each animation step, advances the listed animators
// that are active and enabled.
detail::RuntimeBound<AnimatorSystem>& Bound() {
    static detail::RuntimeBound<AnimatorSystem> bound;
    return bound;
}
}  // namespace

// After the skeletons (order 10), before the particles.
AnimatorSystem::AnimatorSystem(Runtime& runtime) {
    runtime.AddSystem(FramePhase::Animation, this, 20);
}

AnimatorSystem& AnimatorSystem::Get() {
    return Bound().Get();
}

AnimatorSystem* AnimatorSystem::Find() {
    // Checks for a runtime first, so this can be called when none exists and gives null.
    return Runtime::Instance() ? Bound().Find() : nullptr;
}

void AnimatorSystem::Step(FramePhase) {
    // Both deltas are read once, so all animators in a step advance by the same amounts.
    const float scaled = Time::Delta();
    const float unscaled = Time::UnscaledDelta();
    animators_.ForEach([&](Animator& animator) {
        if (animator.IsActiveAndEnabled()) animator.Advance(animator.UnscaledTime() ? unscaled : scaled);
    });
}

}  // namespace engine
