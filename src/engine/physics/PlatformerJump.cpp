// Jumping: permission, coyote time, jumps left and the one-way drop.
#include "engine/physics/PlatformerJump.h"

#include "engine/physics/PlatformerBody.h"

namespace engine {

// Decides whether a jump may start, starts it on the body, and keeps the count of jumps left.
// JumpStart sets the jumping flag, which closes the coyote window until a landing clears it.
// LateProcessAbility must therefore run after the body has refreshed its ground state, since it
// gives jumps back on justGrounded.
bool PlatformerJump::InCoyoteTime() const {
    const PlatformerBody* body = Body();
    return body && !body->State().grounded && !flags_.jumping && body->AirTime() <= coyoteTime_;
}

bool PlatformerJump::JumpAllowed() const {
    const PlatformerBody* body = Body();
    if (!body || !AbilityAuthorized() || body->Movement().Is(MovementState::Flying)) return false;
    return body->State().grounded || InCoyoteTime() || jumpsLeft_ > 0;
}

bool PlatformerJump::JumpStart(float power) {
    PlatformerBody* body = Body();
    if (!body || !JumpAllowed()) return false;
    const bool fromGround = body->State().grounded || InCoyoteTime();
    body->ResetColliderSize();
    body->Movement().ChangeState(MovementState::Jumping);
    if (fromGround) {
        onJumpStart();
    } else {
        onAirJump();
    }
    // Compared before the decrement: with 2 jumps, the first sees 2 of 2 and is no double jump;
    // the second sees 1 of 2 and is.
    flags_.doubleJumping = jumpsLeft_ != numberOfJumps_;
    --jumpsLeft_;
    body->Condition().ChangeState(ConditionState::Normal);
    body->SetGravityActive(true);
    body->CollisionsOn();
    flags_.jumping = true;
    flags_.canStop = true;
    body->SetVerticalForce(power);
    body->MarkJumped();
    return true;
}

bool PlatformerJump::JumpDownFromOneWayPlatform() {
    PlatformerBody* body = Body();
    if (!body) return false;
    const Collider* platform = body->State().standingOn.Get();
    if (!platform || !body->Settings().OneWayKinds().Contains(platform->Layer())) return false;
    // Asked before the state changes, so a refusal leaves the movement state as it was.
    if (!body->PassThroughOneWay(oneWayPassDuration_)) return false;
    body->Movement().ChangeState(MovementState::Jumping);
    return true;
}

void PlatformerJump::LateProcessAbility() {
    const PlatformerBody* body = Body();
    if (!body) return;
    if (body->State().justGrounded) {
        jumpsLeft_ = numberOfJumps_;
        flags_ = JumpFlags{};
    } else if (!body->State().grounded && !flags_.jumping && !InCoyoteTime() &&
               jumpsLeft_ == numberOfJumps_) {
        // With 2 jumps one air jump remains, with 1 none. The equality test above makes this
        // happen once per fall.
        jumpsLeft_ = numberOfJumps_ - 1;
    }
}

}  // namespace engine
