// The data of a platformer body: its settings, the state flags refreshed by each physics step,
// the contacts it touched, and the movement and condition states its abilities share.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/text/EnumNames.h"

namespace engine {

enum class MovementState { Idle, Walking, Falling, Jumping, Flying };
DEEPVAULT_ENUM_NAMES(MovementState, Idle, Walking, Falling, Jumping, Flying)

enum class ConditionState { Normal, Stunned, Dead };
DEEPVAULT_ENUM_NAMES(ConditionState, Normal, Stunned, Dead)

struct PlatformerSettings {
    float gravity = 30.0f;       // units per second squared, downwards
    float maxFallSpeed = 20.0f;  // units per second: the vertical velocity never drops below minus this
    float skinWidth = 0.02f;     // units: rays start this far inside the box
    int horizontalRays = 4;      // rays along each side (at least 2)
    int verticalRays = 4;        // rays along the top and the bottom (at least 2)
    float stepHeight = 0.3f;     // units: a grounded body climbs stairs tops up to this above its feet
    float groundProbeDistance = 100.0f;  // units: distance to the ground is -1 beyond this
    // Landing sets the horizontal velocity to 0 (a walk with input writes it again next frame),
    // so bodies do not slide after a jump, a knock-back or a toss.
    bool stopOnLanding = true;
    // Read by game hooks that push other things around; the body itself does not use it.
    bool physicsInteraction = true;

    // Solid platforms and walls stop the body from every side.
    LayerMask platformMask = LayerMask::Of(0);
    // One-way platforms (fixed or moving) and stairs carry a body from above only; a body moves
    // through them sideways and from below. Stairs are also climbed (stepHeight).
    LayerMask oneWayMask = LayerMask::None();
    LayerMask movingOneWayMask = LayerMask::None();
    LayerMask stairsMask = LayerMask::None();

    LayerMask OneWayKinds() const { return oneWayMask | movingOneWayMask | stairsMask; }
};

// A touch found by the body's rays: the collider, the point on its outline, the outline's normal
// (pointing towards the body) and the ray's distance from the body's skin.
struct BodyContact {
    Ref<Collider> collider;
    glm::vec2 point{0.0f};
    glm::vec2 normal{0.0f};
    float distance = 0.0f;
};

// Flags refreshed by every physics step (a frame's step; a sub-stepped frame ORs its sides).
struct PlatformerState {
    bool grounded = false;
    bool justGrounded = false;  // grounded now, not at the end of the previous step
    bool collidingLeft = false;
    bool collidingRight = false;
    bool collidingAbove = false;
    bool touchedCeilingLastStep = false;  // collidingAbove of the step before this one
    bool jumpedThisStep = false;          // a jump was started since the previous step
    bool falling = false;                 // airborne and moving down
    float distanceToGround = -1.0f;       // units from the feet to the surface below; -1 when none
    Ref<Collider> standingOn;
    int standingOnLayer = -1;
    Ref<Collider> wall;  // the nearest collider hit on a side in this step, or null

    bool CollidingSides() const { return collidingLeft || collidingRight; }
    bool Colliding() const { return collidingLeft || collidingRight || collidingAbove || grounded; }
};

}  // namespace engine
