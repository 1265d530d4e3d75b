// SkeletonAnimGraphic: the game's wrapper over a UI skeleton (reward screens): sets and queues
// animations on a track, with a completion action for the animation it is given with.
#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/skeleton/SkeletonGraphic.h"

class SkeletonAnimGraphic : public engine::Component {
public:
    using Action = std::function<void()>;

    engine::Ref<engine::SkeletonGraphic> _graphic;

    SkeletonAnimGraphic() = default;
    SkeletonAnimGraphic(const SkeletonAnimGraphic& other) = default;

    // Plays anim on the track at once. onComplete, when given, runs at the end of every pass of
    // this animation (each loop when it loops) and of nothing else: a later Set replaces it, and
    // the animations queued after it do not run it.
    SkeletonAnimGraphic& Set(std::string_view anim, bool isLoop, int trackIdx, Action onComplete = nullptr);
    // Queues anim after what the track plays now, starting when that pass ends.
    SkeletonAnimGraphic& Add(std::string_view anim, bool isLoop, int trackIdx);

    // The UI skeleton of its own object, when none is set.
    void Reset();
    void OnCreate() override { Reset(); }

    void OnAnimComplete(engine::TrackEntry& /*entry*/) {}
    void HandleEvent(engine::TrackEntry& /*entry*/, const engine::SkeletonEvent& /*e*/) {}

private:
    engine::AnimationState* State() const;
};
