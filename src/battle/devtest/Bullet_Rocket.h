// Bullet_Rocket: the developer prototype of a rocket that rises, spins round and then homes, used
// by nothing in the game.
#pragma once

#include <glm/glm.hpp>

#include "battle/devtest/DevMotion.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Curve.h"

namespace engine {
class Object;
}

// After Space: rises along its up direction at moveSpeed x riseCurve(time / riseTime) until it is
// 1 below the target's height; spins for spinTime (drawn from spinRange) along its up direction,
// turning by accelTurn x spinCurve(time / spinTime) towards the target's side; then homes at
// moveSpeed x hommingSpdOffset, turning at rotateSpeed, and resets once within kArriveDistance.
// R resets it at any time. A reset puts it back where it was launched from, waiting for Space.
class Bullet_Rocket : public engine::Component {
public:
    enum class Phase { Waiting, Rising, Spinning, Homing };

    static constexpr float kBelowTarget = 1.0f;      // units: the rise ends this far below the target
    static constexpr float kArriveDistance = 0.15f;  // units

    engine::Ref<engine::Object> target;
    float accelTurn = 300.0f;       // degrees per second at the spin curve's 1
    float moveSpeed = 5.0f;         // units per second
    float rotateSpeed = 10.0f;      // degrees per second while homing
    float hommingSpdOffset = 1.5f;  // the homing speed over moveSpeed
    float spinTime = 1.0f;          // seconds; redrawn from spinRange at each launch
    float riseTime = 1.0f;          // seconds the rise takes to reach full speed; redrawn from riseTimeRange
    glm::vec2 spinRange{0.5f, 1.5f};      // seconds (min, max)
    glm::vec2 riseTimeRange{2.0f, 4.0f};  // seconds (min, max)
    // The rise's speed factor over its time, 0 to 1 (clamped past its ends): it boosts from rest.
    engine::Curve riseCurve = engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    // The spin's turn factor over its time, 0 to 1.
    engine::Curve spinCurve = engine::Curve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    devtest::LaunchKey launch;

    Phase phase() const { return phase_; }
    // The speed of the last frame's move, units per second.
    float speed() const { return speed_; }
    void ResetFlight();

    void OnStart() override;
    void OnUpdate() override;

private:
    void Begin();

    Phase phase_ = Phase::Waiting;
    float elapsed_ = 0.0f;  // seconds in the current phase
    float speed_ = 0.0f;
    glm::vec3 startPosition_{0.0f};
    float startAngle_ = 0.0f;
};
