// PlatformerJump: jumps with a number of jumps, a grace (coyote) time after leaving the ground
// without jumping, and the drop through a one-way platform.
//
// A jump is allowed while permitted, the condition is Normal, the body is not flying, and it is
// grounded, within the coyote time, or has jumps left. Landing gives all jumps back and clears
// the flags; once the coyote time has run out after walking off an edge, the ground jump is lost.
#pragma once

#include "engine/core/Event.h"
#include "engine/physics/PlatformerAbility.h"

namespace engine {

class PlatformerJump : public PlatformerAbility {
public:
    struct JumpFlags {
        bool jumping = false;        // a jump started and has not landed
        bool doubleJumping = false;  // the running jump was not the first
        bool canStop = false;        // the jump may be cut short
    };

    int NumberOfJumps() const { return numberOfJumps_; }
    void SetNumberOfJumps(int jumps) { numberOfJumps_ = jumps; }
    int JumpsLeft() const { return jumpsLeft_; }
    void SetJumpsLeft(int jumps) { jumpsLeft_ = jumps; }
    // Seconds after leaving the ground (without jumping) during which a ground jump is still allowed.
    float CoyoteTime() const { return coyoteTime_; }
    void SetCoyoteTime(float seconds) { coyoteTime_ = seconds; }
    // Upward velocity of Jump(), units per second.
    float JumpPower() const { return jumpPower_; }
    void SetJumpPower(float power) { jumpPower_ = power; }
    // Seconds a drop through a one-way platform ignores it.
    float OneWayPassDuration() const { return oneWayPassDuration_; }
    void SetOneWayPassDuration(float seconds) { oneWayPassDuration_ = seconds; }

    JumpFlags& Flags() { return flags_; }
    const JumpFlags& Flags() const { return flags_; }

    bool InCoyoteTime() const;
    bool JumpAllowed() const;

    // Jump with JumpPower().
    bool Jump() { return JumpStart(jumpPower_); }
    // Starts a jump with this upward velocity: the collider size is reset, movement becomes
    // Jumping, the start (or air-jump) feedback is sent, one jump is used, the condition is
    // Normal, gravity and collisions are on, the flags are set, the vertical velocity is the
    // power and the body is marked as having jumped. False, changing nothing, when not allowed.
    bool JumpStart(float power);
    // Standing on a one-way platform, moving one-way platform or stairs: movement becomes Jumping
    // and the body passes through it for OneWayPassDuration(); true. Otherwise false, no change.
    virtual bool JumpDownFromOneWayPlatform();

    void LateProcessAbility() override;

    Event<> onJumpStart;  // a jump from the ground or within the coyote time
    Event<> onAirJump;    // a jump in the air

private:
    int numberOfJumps_ = 1;
    int jumpsLeft_ = 1;
    float coyoteTime_ = 0.1f;
    float jumpPower_ = 10.0f;
    float oneWayPassDuration_ = 0.5f;
    JumpFlags flags_;
};

}  // namespace engine
