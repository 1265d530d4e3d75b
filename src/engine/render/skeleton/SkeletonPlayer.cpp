// Building and advancing a skeleton's pose and state.
#include "engine/render/skeleton/SkeletonPlayer.h"

#include "engine/base/Log.h"
#include "engine/render/skeleton/SkeletonSystem.h"

namespace engine {

// Builds a pose and an animation state from shared data and keeps them as a pair that is replaced
// or dropped together. Each frame Advance updates the state, applies it to the skeleton and then
// recomputes the world transforms, an order Initialize and SetSkin end with too. Handlers may
// rebuild the pair in the middle of a call, so code that runs them holds its own shared pointer
// and checks again afterwards. A copy builds its own pair only when the source has one.
SkeletonPlayer::SkeletonPlayer(const SkeletonPlayer& other)
    : initialSkin(other.initialSkin),
      initialAnimation(other.initialAnimation),
      initialLoop(other.initialLoop),
      timeScale(other.timeScale),
      unscaledTime(other.unscaledTime),
      data_(other.data_) {
    if (other.IsValid()) Initialize(true);
}

void SkeletonPlayer::SetData(SkeletonDataPtr data, bool initialize) {
    data_ = std::move(data);
    if (initialize) Initialize(true);
}

bool SkeletonPlayer::Initialize(bool overwrite) {
    if (!data_) {
        skeleton_.reset();
        state_.reset();
        return false;
    }
    // Without overwrite, a pair built from other data is still replaced, as after SetData with
    // initialize false.
    if (IsValid() && !overwrite && skeleton_->DataPtr() == data_) return true;
    auto skeleton = std::make_shared<Skeleton>(data_);
    auto state = std::make_shared<AnimationState>(data_);
    if (state_) {
        // Owners subscribed once; they keep hearing from the new state.
        state->onStart = state_->onStart;
        state->onInterrupt = state_->onInterrupt;
        state->onEnd = state_->onEnd;
        state->onComplete = state_->onComplete;
        state->onEvent = state_->onEvent;
        skeleton->color = skeleton_->color;
        skeleton->flipX = skeleton_->flipX;
        skeleton->flipY = skeleton_->flipY;
    }
    if (!initialSkin.empty() && !skeleton->SetSkin(initialSkin)) {
        Log::Warning("skeleton \"" + data_->Name() + "\" has no skin \"" + initialSkin + "\"");
    }
    // Follows the skin choice, since the set-up attachments are looked up in the current skin.
    skeleton->SetSlotsToSetupPose();
    state->SetTimeScale(timeScale);
    skeleton_ = std::move(skeleton);
    state_ = std::move(state);
    // The new pair is already in place here, so a handler reached from this call finds it and not
    // the old one; the check below covers a handler that drops it.
    if (!initialAnimation.empty()) state_->SetAnimation(0, initialAnimation, initialLoop);
    if (state_ && skeleton_) {
        state_->Apply(*skeleton_);
        skeleton_->UpdateWorldTransform();
    }
    return true;
}

void SkeletonPlayer::Advance(float delta) {
    if (!IsValid()) return;
    std::shared_ptr<AnimationState> state = state_;
    state->Update(delta);
    // A handler may have built a new state and pose: pose whatever is current now.
    if (!IsValid()) return;
    std::shared_ptr<Skeleton> skeleton = skeleton_;
    // Uses the member and not the local `state`, so that the pose and the state applied to it
    // belong to the same pair.
    state_->Apply(*skeleton);
    skeleton->UpdateWorldTransform();
}

bool SkeletonPlayer::SetSkin(std::string_view name) {
    if (!IsValid()) return false;
    if (!skeleton_->SetSkin(name)) {
        Log::Warning("skeleton \"" + data_->Name() + "\" has no skin \"" + std::string(name) + "\"");
        return false;
    }
    skeleton_->SetSlotsToSetupPose();
    // Applied after the slot reset, so attachments keyed by a running animation win over the
    // set-up ones again.
    state_->Apply(*skeleton_);
    skeleton_->UpdateWorldTransform();
    return true;
}

void SkeletonPlayer::ClearState() {
    if (!IsValid()) return;
    std::shared_ptr<AnimationState> state = state_;
    state->ClearTracks();
    // Clearing the tracks can run handlers, so the skeleton is checked again.
    if (skeleton_) {
        skeleton_->SetToSetupPose();
        skeleton_->UpdateWorldTransform();
    }
}

void SkeletonPlayer::Attach(Component& owner) {
    host = &owner;
    SkeletonSystem::Get().Add(*this);
}

void SkeletonPlayer::Detach() {
    if (SkeletonSystem* system = SkeletonSystem::Find()) system->Remove(*this);
}

}  // namespace engine
