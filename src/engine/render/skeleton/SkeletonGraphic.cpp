// UI skeletons: drawing in the rectangle's space.
#include "engine/render/skeleton/SkeletonGraphic.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/skeleton/SkeletonFigure.h"

namespace engine {

// Sizes and draws a UI skeleton by one shared factor: at 100 units per skeleton unit, a 1.5 by 2
// skeleton prefers 150 by 200. Without data it states no preference.
std::optional<float> SkeletonGraphic::PreferredSize(RectAxis axis) const {
    if (!player_.Data()) return std::nullopt;
    const glm::vec2 size = player_.Data()->Size() * unitsPerSkeletonUnit_;
    return axis == RectAxis::Horizontal ? size.x : size.y;
}

void SkeletonGraphic::Populate(GraphicDrawContext& context) const {
    const Skeleton* skeleton = GetSkeleton();
    if (!skeleton) return;
    // The scale acts on skeleton points before the canvas transform does.
    const glm::mat4 toScreen =
        glm::scale(context.localToScreen, glm::vec3(unitsPerSkeletonUnit_, unitsPerSkeletonUnit_, 1.0f));
    SkeletonFigure::Draw(*skeleton, context.list, context.state, toScreen, FinalColor(context));
}

}  // namespace engine
