// Track play and queueing on a UI skeleton.
#include "app/skeleton/SkeletonAnimGraphic.h"

#include <utility>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "foundation/LogEx.h"

void SkeletonAnimGraphic::Reset() {
    if (!_graphic) _graphic = GetComponent<engine::SkeletonGraphic>();
}

engine::AnimationState* SkeletonAnimGraphic::State() const {
    engine::SkeletonGraphic* graphic = _graphic.Get();
    engine::AnimationState* state = graphic != nullptr ? graphic->GetState() : nullptr;
    if (state == nullptr) LogEx::logE(Owner(), "SkeletonAnimGraphic has no skeleton to play");
    return state;
}

SkeletonAnimGraphic& SkeletonAnimGraphic::Set(std::string_view anim, bool isLoop, int trackIdx,
                                              Action onComplete) {
    engine::AnimationState* state = State();
    if (state == nullptr) return *this;
    engine::TrackEntryPtr entry = state->SetAnimation(trackIdx, anim, isLoop);  // a bad name is logged
    // Held by the entry itself: the action goes with the entry when it is replaced, so actions
    // never pile up and never run for the animations that follow it.
    if (entry && onComplete)
        entry->onComplete.Add(engine::Delegate<void(engine::TrackEntry&)>(
            *this, [action = std::move(onComplete)](engine::TrackEntry&) { action(); }));
    return *this;
}

SkeletonAnimGraphic& SkeletonAnimGraphic::Add(std::string_view anim, bool isLoop, int trackIdx) {
    if (engine::AnimationState* state = State()) state->AddAnimation(trackIdx, anim, isLoop, 0);
    return *this;
}
