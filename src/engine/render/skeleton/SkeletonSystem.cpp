// The per-runtime skeleton system.
#include "engine/render/skeleton/SkeletonSystem.h"

#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/render/skeleton/BoneFollower.h"
#include "engine/render/skeleton/SkeletonPlayer.h"
#include "engine/tween/RuntimeBound.h"

namespace engine {
namespace {
// Steps the registered skeleton players once per animation phase and then the bone followers, so a
// follower reads bones already advanced in the same frame. Both lists are given plain addresses,
// so whoever registers a player or follower must remove it before it is destroyed.
detail::RuntimeBound<SkeletonSystem>& Bound() {
    static detail::RuntimeBound<SkeletonSystem> bound;
    return bound;
}
}  // namespace

// After the tweens (order 0), before animators and particles.
SkeletonSystem::SkeletonSystem(Runtime& runtime) {
    runtime.AddSystem(FramePhase::Animation, this, 10);
}

SkeletonSystem& SkeletonSystem::Get() {
    return Bound().Get();
}

SkeletonSystem* SkeletonSystem::Find() {
    return Runtime::Instance() ? Bound().Find() : nullptr;
}

void SkeletonSystem::Step(FramePhase) {
    const float scaled = Time::Delta();
    const float unscaled = Time::UnscaledDelta();
    players_.ForEach([&](SkeletonPlayer& player) {
        // A player with no host or a disabled one stays registered, but its time stands still.
        if (!player.host || !player.host->IsActiveAndEnabled()) return;
        player.Advance(player.unscaledTime ? unscaled : scaled);
    });
    followers_.ForEach([](BoneFollower& follower) {
        if (follower.IsActiveAndEnabled()) follower.Follow();
    });
}

}  // namespace engine
