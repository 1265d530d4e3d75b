// BoneFollower: keeps its object on a named bone of a world skeleton, each frame right after the
// skeletons are posed (position, and the bone's turn when asked).
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/skeleton/SkeletonAnimation.h"

namespace engine {

class BoneFollower : public Component {
public:
    SkeletonAnimation* GetSkeleton() const { return skeleton_.Get(); }
    void SetSkeleton(SkeletonAnimation* skeleton) { skeleton_ = skeleton; }
    const std::string& BoneName() const { return boneName_; }
    // False (and nothing followed) when the skeleton lacks the bone.
    bool SetBone(std::string boneName);
    bool FollowRotation() const { return followRotation_; }
    void SetFollowRotation(bool follow) { followRotation_ = follow; }

    // Moves onto the bone now (the frame does this by itself while enabled).
    void Follow();

    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<SkeletonAnimation> skeleton_;
    std::string boneName_;
    bool followRotation_ = false;
};

}  // namespace engine
