// World skeletons: registration with the skeleton system, bone positions and drawing.
#include "engine/render/skeleton/SkeletonAnimation.h"

#include "engine/base/Log.h"
#include "engine/core/Object.h"
#include "engine/render/skeleton/SkeletonFigure.h"
#include "engine/render/skeleton/SkeletonSystem.h"

namespace engine {

SkeletonAnimation::SkeletonAnimation(const SkeletonAnimation& other)
    : Renderer(other), player_(other.player_), clearStateOnDisable_(other.clearStateOnDisable_) {}

bool SkeletonAnimation::SetSkeletonData(std::string_view name, bool initialize) {
    SkeletonDataPtr data = SkeletonData::Load(name);
    if (!data) return false;
    SetSkeletonData(std::move(data), initialize);
    return true;
}

void SkeletonAnimation::SetSkeletonData(SkeletonDataPtr data, bool initialize) {
    player_.SetData(std::move(data), initialize);
}

glm::vec3 SkeletonAnimation::BoneWorldPosition(std::string_view name) const {
    const Skeleton* skeleton = GetSkeleton();
    const Skeleton::Bone* bone = skeleton ? skeleton->FindBone(name) : nullptr;
    if (!bone) {
        Log::Warning("skeleton has no bone \"" + std::string(name) + "\"", Owner());
        return glm::vec3(0.0f);
    }
    return Tf().TransformPoint(glm::vec3(bone->WorldPosition(), 0.0f));
}

void SkeletonAnimation::Submit(WorldDrawContext& context) const {
    const Skeleton* skeleton = GetSkeleton();
    if (!skeleton) return;
    SkeletonFigure::Draw(*skeleton, context.list, context.state, context.worldToScreen * Tf().LocalToWorld());
}

void SkeletonAnimation::OnEnable() {
    player_.host = this;
    SkeletonSystem::Get().Add(player_);
}

void SkeletonAnimation::OnDisable() {
    if (SkeletonSystem* system = SkeletonSystem::Find()) system->Remove(player_);
    if (clearStateOnDisable_) player_.ClearState();
}

}  // namespace engine
