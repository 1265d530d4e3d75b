// Bullet_Linear: the developer prototype of a straight shot, used by nothing in the game.
#pragma once

#include "battle/devtest/DevMotion.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

// After Space, each frame points its render transform at the target and moves straight towards
// it at moveSpeed; it stops for good once within kStopDistance.
class Bullet_Linear : public engine::Component {
public:
    static constexpr float kStopDistance = 0.1f;  // units

    engine::Ref<engine::Object> target;
    // The child that shows the shot; it turns, the shot's own object does not.
    engine::Ref<engine::Object> renderTransform;
    float moveSpeed = 10.0f;  // units per second
    devtest::LaunchKey launch;
    bool arrived = false;

    void OnUpdate() override;
};
