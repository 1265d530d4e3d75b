// Following a bone of a world skeleton.
#include "engine/render/skeleton/BoneFollower.h"

#include "engine/base/Log.h"
#include "engine/core/Object.h"
#include "engine/render/skeleton/SkeletonAnimation.h"
#include "engine/render/skeleton/SkeletonSystem.h"

namespace engine {

// Keeps an object on a bone by name: each move looks the bone up again in the live skeleton, so a
// rebuilt pose leaves no stale bone pointer here. SetBone stores a name only once the bone is
// found, then moves at once. Enabling and disabling join and leave SkeletonSystem's followers.
bool BoneFollower::SetBone(std::string boneName) {
    const Skeleton* skeleton = skeleton_ ? skeleton_->GetSkeleton() : nullptr;
    if (!skeleton || !skeleton->FindBone(boneName)) {
        Log::Warning("bone follower: no bone \"" + boneName + "\" to follow", Owner());
        boneName_.clear();
        return false;
    }
    boneName_ = std::move(boneName);
    Follow();
    return true;
}

void BoneFollower::Follow() {
    SkeletonAnimation* animation = skeleton_.Get();
    const Skeleton* skeleton = animation ? animation->GetSkeleton() : nullptr;
    const Skeleton::Bone* bone = skeleton && !boneName_.empty() ? skeleton->FindBone(boneName_) : nullptr;
    // With no skeleton, no name or no such bone, the object stays where it last was.
    if (!bone) return;
    Transform& skeletonTf = animation->Tf();
    Tf().SetPosition(skeletonTf.TransformPoint(glm::vec3(bone->WorldPosition(), 0.0f)));
    if (followRotation_) {
        // The bone's axes already carry the skeleton's flips.
        Tf().SetRotation(skeletonTf.Rotation() * Transform::FromEuler({0.0f, 0.0f, bone->WorldRotation()}));
    }
}

void BoneFollower::OnEnable() {
    SkeletonSystem::Get().AddFollower(*this);
}

void BoneFollower::OnDisable() {
    // Unlike Get in OnEnable, Find is checked for null, so disabling also works with no system.
    if (SkeletonSystem* system = SkeletonSystem::Find()) system->RemoveFollower(*this);
}

}  // namespace engine
