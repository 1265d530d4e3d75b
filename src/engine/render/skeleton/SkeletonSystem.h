// SkeletonSystem: advances the enabled skeletons of the current runtime in the frame's animation
// step (after tweens), raising their notifications there, then moves the bone followers.
#pragma once

#include <cstddef>

#include "engine/core/Runtime.h"
#include "engine/tween/ActiveList.h"

namespace engine {

class SkeletonPlayer;
class BoneFollower;

class SkeletonSystem final : public FrameSystem {
public:
    explicit SkeletonSystem(Runtime& runtime);
    void Detach(Runtime& runtime) { runtime.RemoveSystem(this); }

    static SkeletonSystem& Get();
    // Null when the current runtime has none (or there is no runtime).
    static SkeletonSystem* Find();

    // A player is advanced while its host component is enabled on an active, live object.
    void Add(SkeletonPlayer& player) { players_.Add(&player); }
    void Remove(SkeletonPlayer& player) { players_.Remove(&player); }
    void AddFollower(BoneFollower& follower) { followers_.Add(&follower); }
    void RemoveFollower(BoneFollower& follower) { followers_.Remove(&follower); }
    size_t Count() const { return players_.Count(); }

    void Step(FramePhase phase) override;

private:
    detail::ActiveList<SkeletonPlayer> players_;
    detail::ActiveList<BoneFollower> followers_;
};

}  // namespace engine
