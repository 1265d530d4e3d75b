// CircleCollider: a circle of a given radius around the collider's offset.
#pragma once

#include <glm/vec2.hpp>

#include "engine/physics/Collider.h"

namespace engine {

class CircleCollider final : public Collider {
public:
    CircleCollider() = default;
    explicit CircleCollider(float radius, glm::vec2 offset = glm::vec2(0.0f), bool trigger = false);

    // World units before the object's scale; the larger of the x and y scales sizes it.
    float Radius() const { return radius_; }
    void SetRadius(float radius) { radius_ = radius; }

protected:
    detail::Shape MakeShape(glm::vec2 center, glm::vec2 scale) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
