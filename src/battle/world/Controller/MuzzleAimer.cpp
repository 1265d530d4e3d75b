// MuzzleAimer: aiming the head part, and its rest pose by facing.
#include "battle/world/Controller/MuzzleAimer.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "battle/world/Unit.h"
#include "engine/core/Object.h"
#include "engine/physics/PlatformerBody.h"

// Sets the head part's rotation on each ability step from the target and the owner's facing.
// SetTarget only stores the unit; ProcessAbility then either aims at it or, when it is null or not
// activating, goes back to the rest pose.
MuzzleAimer::MuzzleAimer(const MuzzleAimer& other) = default;

void MuzzleAimer::SetTarget(Unit* target) {
    _target = target;
}

void MuzzleAimer::ProcessAbility() {
    engine::Object* part = head.Get();
    if (part == nullptr) return;
    // Looked up on the first step that needs it and kept afterwards.
    if (unit.Get() == nullptr) unit = GetComponentInParent<Unit>(true);
    engine::Transform& transform = part->Tf();

    Unit* target = _target.Get();
    if (target != nullptr && target->IsActivating()) {
        const glm::vec3 offset = target->position() - transform.Position();
        const glm::vec2 towards(offset.x, offset.y);
        // On top of the target there is no way to aim: the last angle holds.
        if (glm::length(towards) > 0.0f) {
            const glm::vec2 dir = glm::normalize(towards);
            // atan2 covers the full circle: a target 3 left and 3 up gives 135 degrees, one
            // straight below gives -90.
            _angle = glm::degrees(std::atan2(dir.y, dir.x));
        }
        transform.SetEulerAngles(glm::vec3(0.0f, 0.0f, _angle));
        return;
    }
    const Unit* owner = unit.Get();
    const bool facingRight = owner == nullptr || owner->IsFacingRight();
    // Also resets the held angle, so a target met at zero distance later starts from the rest
    // angle and not from an old aim.
    _angle = facingRight ? 0.0f : 180.0f;
    // The mirroring changes only at rest; while aiming, the part keeps the scale it had.
    transform.SetLocalScale(facingRight ? glm::vec3(-1.0f, 1.0f, 1.0f) : glm::vec3(1.0f, 1.0f, 1.0f));
    transform.SetEulerAngles(glm::vec3(0.0f, 0.0f, _angle));
}
