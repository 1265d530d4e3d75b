// Bullet_Orbit: the developer prototype of a shot circling a point, used by nothing in the game.
#pragma once

#include "battle/devtest/DevMotion.h"
#include "engine/core/Component.h"

// After Space, circles the world origin at kRadius, its angle growing by moveSpeed radians per
// second from where it stood when launched (its depth is kept).
class Bullet_Orbit : public engine::Component {
public:
    static constexpr float kRadius = 4.0f;  // units

    float moveSpeed = 5.0f;     // radians per second
    float rotateSpeed = 10.0f;  // kept with the prototype; the orbit does not read it
    devtest::LaunchKey launch;
    float angle = 0.0f;  // radians, counter-clockwise from +x

    void OnUpdate() override;

private:
    bool placed_ = false;
};
