// Circle collider shape.
#include "engine/physics/CircleCollider.h"

#include <algorithm>

namespace engine {

// Keeps a local radius and scales it by the larger axis, so it stays a circle: radius 0.5 under
// scale (3, 2) becomes 1.5.
CircleCollider::CircleCollider(float radius, glm::vec2 offset, bool trigger) : radius_(radius) {
    SetOffset(offset);
    SetTrigger(trigger);
}

detail::Shape CircleCollider::MakeShape(glm::vec2 center, glm::vec2 scale) const {
    return detail::Shape::Circle(center, radius_ * std::max(scale.x, scale.y));
}

}  // namespace engine
