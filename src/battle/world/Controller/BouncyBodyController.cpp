// BouncyBodyController: ceilings that include one-way floors, and the bounce off walls.
#include "battle/world/Controller/BouncyBodyController.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"

namespace {

// A zero vector stays zero instead of becoming not-a-number.
glm::vec2 SafeNormalize(glm::vec2 v) {
    // Dividing by a zero length would give not-a-number, which would then spread into the body's
    // force.
    const float length = glm::length(v);
    return length > 0.0f ? v / length : glm::vec2(0.0f);
}

}  // namespace

glm::vec2 BouncyBodyController::GetReflectVector(glm::vec2 normal, glm::vec2 incoming) {
    // glm::reflect expects a normal of length 1, so callers pass it normalised, as OnColliderHit
    // does.
    return SafeNormalize(glm::reflect(incoming, normal));
}

void BouncyBodyController::CastRaysAbove(float& dy) {
    const engine::PlatformerSettings& settings = Settings();
    CastCeilingRays(settings.platformMask | settings.oneWayMask | settings.movingOneWayMask, dy);
}

void BouncyBodyController::OnColliderHit() {
    // Floor and ceiling contacts alone never cause a bounce.
    if (!State().CollidingSides()) return;
    for (const engine::BodyContact& contact : Contacts()) {
        const engine::Collider* collider = contact.collider.Get();
        if (!Settings().physicsInteraction || collider == nullptr || collider->Owner() == nullptr ||
            collider->Owner()->Tag() != "Wall") {
            continue;
        }
        const glm::vec2 applied = ForcesApplied();
        const glm::vec2 reflected = GetReflectVector(SafeNormalize(contact.normal), SafeNormalize(applied));
        // The unit direction's x is scaled by the old sideways speed, while y stays a direction
        // component of at most 1. A force of (-6, 0) against a normal of (1, 0) reflects to (1, 0)
        // and becomes (6, 0).
        SetForce(reflected * glm::vec2(std::abs(applied.x), 1.0f));
    }
}
