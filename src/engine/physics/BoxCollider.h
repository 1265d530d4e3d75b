// BoxCollider: an axis-aligned rectangle of a given size around the collider's offset.
#pragma once

#include <glm/vec2.hpp>

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(glm::vec2 size, glm::vec2 offset = glm::vec2(0.0f), bool trigger = false);

    // Width and height in world units before the object's scale; negative values count as positive.
    glm::vec2 Size() const { return size_; }
    void SetSize(glm::vec2 size) { size_ = size; }

protected:
    detail::Shape MakeShape(glm::vec2 center, glm::vec2 scale) const override;

private:
    glm::vec2 size_{1.0f};
};

}  // namespace engine
