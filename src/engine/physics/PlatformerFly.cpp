// Flight: gravity off and velocity from the input while flying.
#include "engine/physics/PlatformerFly.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PlatformerBody.h"

namespace engine {

// Starting a flight switches gravity off, and each ProcessAbility call while flying writes the
// velocity again until StopFlying hands the body back to gravity. The input setters only store
// values; they reach the body with the next StartFlying or ProcessAbility.
void PlatformerFly::StartFlying() {
    PlatformerBody* body = Body();
    if (!Permitted() || !body) return;
    flying_ = true;
    body->SetGravityActive(false);
    body->SetForce(input_ * flySpeed_);
    body->Movement().ChangeState(MovementState::Flying);
}

void PlatformerFly::StopFlying() {
    if (!flying_) return;
    flying_ = false;
    if (PlatformerBody* body = Body()) {
        body->SetGravityActive(true);
        body->Movement().ChangeState(body->State().grounded ? MovementState::Idle : MovementState::Falling);
    }
}

namespace {

float ClampInput(float input) {
    // std::clamp would return a NaN unchanged, as its comparisons with NaN are false, so NaN
    // becomes 0 first.
    return std::isnan(input) ? 0.0f : std::clamp(input, -1.0f, 1.0f);
}

}  // namespace

void PlatformerFly::SetHorizontalInput(float input) {
    input_.x = ClampInput(input);
}

void PlatformerFly::SetVerticalInput(float input) {
    input_.y = ClampInput(input);
}

void PlatformerFly::ProcessAbility() {
    PlatformerBody* body = Body();
    if (!flying_ || !body) return;
    body->SetGravityActive(false);
    body->SetForce(input_ * flySpeed_);
}

}  // namespace engine
