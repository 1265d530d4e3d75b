// Facing of a platformer character: a turn about Y on the object.
#include "engine/physics/PlatformerCharacter.h"

#include <glm/vec3.hpp>

#include "engine/core/Transform.h"

namespace engine {

void PlatformerCharacter::OnCreate() {
    facingRight_ = initialFacingRight_;
    Apply();
}

void PlatformerCharacter::Face(bool right) {
    if (right == facingRight_) return;
    facingRight_ = right;
    Apply();
}

void PlatformerCharacter::Apply() {
    // A character's own object carries no turn but its facing.
    Tf().SetLocalEulerAngles(glm::vec3(0.0f, facingRight_ ? 0.0f : 180.0f, 0.0f));
}

}  // namespace engine
