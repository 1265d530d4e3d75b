// PlatformerWalk: horizontal movement on the ground. Input -1..+1 times the current speed becomes
// the horizontal velocity, written only while the body is grounded, has not been launched upwards
// since the last step, and the input is not 0, so airborne and pushed motion (jumps, knock-backs,
// explosions) keeps its effect. Setting the input to 0 on the ground stops the body at once; with
// input 0 the walk writes nothing. Not while flying, nor unless the condition is Normal.
#pragma once

#include "engine/physics/PlatformerAbility.h"

namespace engine {

class PlatformerWalk : public PlatformerAbility {
public:
    // The base speed, units per second; the current speed returns to it on reset.
    float WalkSpeed() const { return walkSpeed_; }
    void SetWalkSpeed(float speed) { walkSpeed_ = speed; }
    // The speed the walk moves with now, units per second.
    float MovementSpeed() const { return movementSpeed_; }
    void SetMovementSpeed(float speed) { movementSpeed_ = speed; }
    void ResetHorizontalSpeed() { movementSpeed_ = walkSpeed_; }

    float HorizontalInput() const { return input_; }
    // Clamped to -1..+1.
    void SetHorizontalInput(float input);

    void ProcessAbility() override;

private:
    float walkSpeed_ = 6.0f;
    float movementSpeed_ = 6.0f;
    float input_ = 0.0f;
};

}  // namespace engine
