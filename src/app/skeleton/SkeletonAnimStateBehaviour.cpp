// Skeleton animation on animator state entry.
#include "app/skeleton/SkeletonAnimStateBehaviour.h"

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/render/skeleton/SkeletonAnimation.h"
#include "foundation/LogEx.h"

namespace {
using EnterListener = engine::Delegate<void(engine::Animator&, const engine::AnimatorStateData&)>;
}

// The reference is stored even when no animator is found, so OnDestroy can test it and skip the
// removal.
void SkeletonAnimStateBehaviour::OnCreate() {
    engine::Animator* animator = GetComponent<engine::Animator>();
    _animator = animator;
    if (animator == nullptr) {
        LogEx::logE(Owner(), "SkeletonAnimStateBehaviour has no animator");
        return;
    }
    animator->onStateEnter.Add(EnterListener(this, &SkeletonAnimStateBehaviour::OnStateEnter));
}

void SkeletonAnimStateBehaviour::OnDestroy() {
    // The delegate is built again from the same object and method as in OnCreate, since no handle
    // to the first one was kept.
    if (engine::Animator* animator = _animator.Get())
        animator->onStateEnter.Remove(EnterListener(this, &SkeletonAnimStateBehaviour::OnStateEnter));
}

void SkeletonAnimStateBehaviour::OnStateEnter(engine::Animator& animator,
                                              const engine::AnimatorStateData& state) {
    // The animator reports each state it enters, so other states are filtered out here.
    if (state.name != stateName) return;
    // Looked up on every entry instead of being cached, so a skeleton added after OnCreate is
    // still found.
    engine::SkeletonAnimation* skeleton = animator.GetComponent<engine::SkeletonAnimation>();
    engine::AnimationState* animation = skeleton != nullptr ? skeleton->GetState() : nullptr;
    if (animation == nullptr) {
        LogEx::logE(Owner(), "SkeletonAnimStateBehaviour: no skeleton to play {0}", animationName);
        return;
    }
    // An empty entry means nothing was started, and then there is no time scale to set.
    if (engine::TrackEntryPtr entry = animation->SetAnimation(0, animationName, true))
        entry->SetTimeScale(speed);
}
