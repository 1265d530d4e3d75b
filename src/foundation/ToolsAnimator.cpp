// The animator part of Tools: state hashes, state tests, playing at a speed, and the routines that
// wait for a state or a point of its clip.
#include "foundation/Tools.h"

#include "engine/render/animator/Animator.h"

namespace {

// Waits end when the animator is gone: a popup closed while something waited on it must not hold
// that routine for ever.
bool IsStateOrGone(const engine::Ref<engine::Animator>& animator, int32_t hash) {
    const engine::Animator* live = animator.Get();
    // The null test comes first, so IsState is handed a live animator only.
    return live == nullptr || Tools::IsState(*live, hash);
}

// Tests with >= because a poll can step over the exact point, say from 0.98 to 1.03 when 1.0 is
// awaited. It does not look at which state is playing.
bool HasPlayedOrGone(const engine::Ref<engine::Animator>& animator, float normalizedTime) {
    const engine::Animator* live = animator.Get();
    return live == nullptr || live->NormalizedTime() >= normalizedTime;
}

}  // namespace

int32_t Tools::AniNameHash(std::string_view stateName) {
    if (stateName.empty()) return 0;
    // 32-bit FNV-1a over the UTF-8 bytes; 0 is kept for "no state".
    uint32_t hash = 2166136261u;
    for (char c : stateName) {
        // Goes through uint8_t because char may be signed: a byte such as 0xC3 would otherwise be
        // sign-extended and flip the upper 24 bits too.
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    // A name that really hashes to 0 becomes 1, so it cannot be taken for "no state". Hashes above
    // INT32_MAX come out negative; compare them for equality only.
    return hash == 0 ? 1 : static_cast<int32_t>(hash);
}

// Hashes the current name anew on each call. A hash of 0 matches while the animator reports an
// empty name.
bool Tools::IsState(const engine::Animator& animator, int32_t shortNameHash) {
    return AniNameHash(animator.CurrentStateName()) == shortNameHash;
}

bool Tools::IsInState(const engine::Animator& animator, int32_t shortNameHash) {
    return IsState(animator, shortNameHash);
}

void Tools::PlayWithSpeed(engine::Animator& animator, std::string_view stateName, float normalizedTime,
                          float speed) {
    // A disabled animator keeps its old speed as well as its state.
    if (!animator.Enabled()) return;
    animator.SetSpeed(speed);
    animator.Play(stateName, normalizedTime);
}

// Filled in stages: each early return leaves length and loop at their defaults and speed as the
// animator's own.
AniStateInfo Tools::GetCurrentState(const engine::Animator& animator) {
    AniStateInfo info;
    info.name = animator.CurrentStateName();
    info.shortNameHash = AniNameHash(info.name);
    info.normalizedTime = animator.NormalizedTime();
    info.speed = animator.Speed();
    const engine::AnimatorControllerPtr& controller = animator.Controller();
    if (!controller || info.name.empty()) return info;
    const int state = controller->FindState(info.name);
    if (state < 0) return info;
    // The two speeds multiply: an animator at 2 in a state at 0.5 reports 1. The length below is
    // the clip's own duration, not adjusted for this speed.
    info.speed *= controller->States()[static_cast<size_t>(state)].speed;
    if (const engine::AnimatorClip* clip = controller->ClipOf(state)) {
        info.length = clip->duration;
        info.loop = clip->loop;
    }
    return info;
}

// The waits are named locals: GCC 12 mishandles temporaries that live across a suspension.

engine::Routine Tools::WaitAniState(engine::Ref<engine::Animator> animator, int32_t hashedName) {
    const engine::wait::Until inState([animator, hashedName] { return IsStateOrGone(animator, hashedName); });
    co_await inState;
}

engine::Routine Tools::WaitAniState(engine::Ref<engine::Animator> animator, std::string state) {
    // Hashed once, before the first suspension. An empty name gives 0, so the wait then ends when
    // the animator has no state name.
    const int32_t hashedName = AniNameHash(state);
    const engine::wait::Until inState([animator, hashedName] { return IsStateOrGone(animator, hashedName); });
    co_await inState;
}

// Measures whatever state is current, so it can end at once on the time of an earlier clip;
// WaitAniStatePlay waits for the state first.
engine::Routine Tools::WaitAniPlay(engine::Ref<engine::Animator> animator, float normalizedTime) {
    const engine::wait::Until played(
        [animator, normalizedTime] { return HasPlayedOrGone(animator, normalizedTime); });
    co_await played;
}

engine::Routine Tools::WaitAniStatePlay(engine::Ref<engine::Animator> animator, int32_t hashedName,
                                        float normalizedTime) {
    const engine::wait::Until inState([animator, hashedName] { return IsStateOrGone(animator, hashedName); });
    co_await inState;
    // Built after the state is reached, so the time of the previous state cannot satisfy it. The
    // state is not tested again from here on. If the animator went during the first wait, this one
    // ends too.
    const engine::wait::Until played(
        [animator, normalizedTime] { return HasPlayedOrGone(animator, normalizedTime); });
    co_await played;
}

engine::Routine Tools::WaitAniStatePlay(engine::Ref<engine::Animator> animator, std::string state,
                                        float normalizedTime) {
    const int32_t hashedName = AniNameHash(state);
    const engine::wait::Until inState([animator, hashedName] { return IsStateOrGone(animator, hashedName); });
    co_await inState;
    const engine::wait::Until played(
        [animator, normalizedTime] { return HasPlayedOrGone(animator, normalizedTime); });
    co_await played;
}
