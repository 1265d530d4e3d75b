// Walking: grounded horizontal velocity from the input.
#include "engine/physics/PlatformerWalk.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PlatformerBody.h"

namespace engine {

void PlatformerWalk::SetHorizontalInput(float input) {
    const float clamped = std::isnan(input) ? 0.0f : std::clamp(input, -1.0f, 1.0f);
    PlatformerBody* body = Body();
    if (clamped == 0.0f && input_ != 0.0f && body && body->State().grounded && AbilityAuthorized() &&
        !body->Movement().Is(MovementState::Flying)) {
        body->SetHorizontalForce(0.0f);
    }
    input_ = clamped;
}

void PlatformerWalk::ProcessAbility() {
    PlatformerBody* body = Body();
    if (!body || !AbilityAuthorized() || body->Movement().Is(MovementState::Flying)) return;
    // Something launched it since the last step (a jump, a spring, an explosion): it is leaving
    // the ground, and its sideways velocity is the launch's.
    if (!body->State().grounded || body->JumpPending() || body->Velocity().y > 0.0f) return;
    StateMachine<MovementState>& movement = body->Movement();
    if (input_ != 0.0f) {
        body->SetHorizontalForce(input_ * movementSpeed_);
        if (movement.Is(MovementState::Idle) || movement.Is(MovementState::Falling)) {
            movement.ChangeState(MovementState::Walking);
        }
    } else if (movement.Is(MovementState::Walking)) {
        movement.ChangeState(MovementState::Idle);
    }
}

}  // namespace engine
