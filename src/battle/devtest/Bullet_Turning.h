// Bullet_Turning: the developer prototype of a shot flying in a circle, used by nothing in the game.
#pragma once

#include "battle/devtest/DevMotion.h"
#include "engine/core/Component.h"

// After Space, turns by accelTurn degrees per second while moving along its up direction at
// moveSpeed: a circle of radius moveSpeed / accelTurn (in radians).
class Bullet_Turning : public engine::Component {
public:
    // Degrees per second, counter-clockwise positive. Our choice: a full turn in 4 s, a circle of
    // about 3.2 units at moveSpeed 5, which stays in view.
    float accelTurn = 90.0f;
    float rotAngle = 20.0f;     // kept with the prototype; the turn does not read it
    float moveSpeed = 5.0f;     // units per second
    float rotateSpeed = 10.0f;  // kept with the prototype; the turn does not read it
    devtest::LaunchKey launch;

    void OnUpdate() override;
};
