// Bullet_Homming: the developer prototype of a homing shot, used by nothing in the game.
#pragma once

#include "battle/devtest/DevMotion.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

// After Space, each frame turns towards its target at rotateSpeed and flies along its up
// direction at moveSpeed; without a target it flies straight on.
class Bullet_Homming : public engine::Component {
public:
    engine::Ref<engine::Object> target;
    float moveSpeed = 5.0f;     // units per second
    float rotateSpeed = 10.0f;  // degrees per second
    devtest::LaunchKey launch;

    void OnUpdate() override;
};
