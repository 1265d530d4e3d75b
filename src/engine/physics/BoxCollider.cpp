// Box collider shape.
#include "engine/physics/BoxCollider.h"

namespace engine {

// Keeps a local size and scales width and height separately: size (2, 1) under scale (3, 2)
// becomes a (6, 2) box.
BoxCollider::BoxCollider(glm::vec2 size, glm::vec2 offset, bool trigger) : size_(size) {
    SetOffset(offset);
    SetTrigger(trigger);
}

detail::Shape BoxCollider::MakeShape(glm::vec2 center, glm::vec2 scale) const {
    return detail::Shape::Box(center, size_ * scale);
}

}  // namespace engine
