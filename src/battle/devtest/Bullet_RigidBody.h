// Bullet_RigidBody: the developer prototype of a physics-driven shot, used by nothing in the game.
#pragma once

#include "battle/devtest/DevMotion.h"
#include "engine/core/Ref.h"
#include "engine/physics/PlatformerAbility.h"

namespace engine {
class Object;
}

// Sits on a platformer body. Until Space the body falls under its gravity like any loose item.
// Once launched, each physics step steers it: the angular velocity becomes
// -(cross(direction to target, up).z x rotateSpeed) degrees per second (turning the up direction
// towards the target) and the velocity up x speed; the launched shot flies on its own thrust, so
// the body's gravity is switched off.
class Bullet_RigidBody : public engine::PlatformerAbility {
public:
    engine::Ref<engine::Object> target;
    float speed = 5.0f;          // units per second
    float rotateSpeed = 200.0f;  // degrees per second at a target straight beside it
    devtest::LaunchKey launch;
    float angularVelocity = 0.0f;  // degrees per second, counter-clockwise positive

    void OnUpdate() override;
    void ProcessAbility() override;
};
