// TrapDecoController: the decoration's turn.
#include "battle/traps/TrapDecoController.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

// Sets the local rotation outright, to 180 or 0 degrees about y, so repeated flips never add up.
void TrapDecoController::Flip(bool isFlip) {
    const float yaw = isFlip ? glm::radians(180.0f) : 0.0f;
    Owner()->Tf().SetLocalRotation(glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f)));
}
