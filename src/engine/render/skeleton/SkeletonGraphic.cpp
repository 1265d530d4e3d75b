// UI skeletons: registration with the skeleton system and drawing in the rectangle's space.
#include "engine/render/skeleton/SkeletonGraphic.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/skeleton/SkeletonFigure.h"
#include "engine/render/skeleton/SkeletonSystem.h"

namespace engine {

SkeletonGraphic::SkeletonGraphic(const SkeletonGraphic& other)
    : Graphic(other), player_(other.player_), unitsPerSkeletonUnit_(other.unitsPerSkeletonUnit_) {}

bool SkeletonGraphic::SetSkeletonData(std::string_view name, bool initialize) {
    SkeletonDataPtr data = SkeletonData::Load(name);
    if (!data) return false;
    player_.SetData(std::move(data), initialize);
    return true;
}

std::optional<float> SkeletonGraphic::PreferredSize(RectAxis axis) const {
    if (!player_.Data()) return std::nullopt;
    const glm::vec2 size = player_.Data()->Size() * unitsPerSkeletonUnit_;
    return axis == RectAxis::Horizontal ? size.x : size.y;
}

void SkeletonGraphic::Populate(GraphicDrawContext& context) const {
    const Skeleton* skeleton = GetSkeleton();
    if (!skeleton) return;
    const glm::mat4 toScreen =
        glm::scale(context.localToScreen, glm::vec3(unitsPerSkeletonUnit_, unitsPerSkeletonUnit_, 1.0f));
    SkeletonFigure::Draw(*skeleton, context.list, context.state, toScreen, FinalColor(context));
}

void SkeletonGraphic::OnEnable() {
    player_.host = this;
    SkeletonSystem::Get().Add(player_);
}

void SkeletonGraphic::OnDisable() {
    if (SkeletonSystem* system = SkeletonSystem::Find()) system->Remove(player_);
}

}  // namespace engine
