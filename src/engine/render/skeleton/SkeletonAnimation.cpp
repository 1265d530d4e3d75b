// World skeletons: bone positions, drawing and the optional reset on disable.
#include "engine/render/skeleton/SkeletonAnimation.h"

#include "engine/base/Log.h"
#include "engine/core/Object.h"
#include "engine/render/skeleton/SkeletonFigure.h"

namespace engine {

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
    // The outline shows only under the outline-fill shader; the fill under any.
    const bool outline = SharedMaterial().Effect() == ShaderEffect::FillOutline;
    SkeletonFigure::Draw(*skeleton, context.list, context.state, context.worldToScreen * Tf().LocalToWorld(),
                         Color::White(), outline);
}

void SkeletonAnimation::OnDisable() {
    SkeletonComponent::OnDisable();
    if (clearStateOnDisable_) player_.ClearState();
}

}  // namespace engine
