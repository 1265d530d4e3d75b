// Bullet_Rocket: the rise, the spin and the homing of the rocket prototype.
#include "battle/devtest/Bullet_Rocket.h"

#include <glm/geometric.hpp>

#include "engine/base/Random.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

// Runs the rocket as a state machine stepped once per frame: waiting, rising, spinning, homing,
// then waiting again. OnUpdate adds to elapsed_, the time in the current phase, and each flying
// case moves the transform and decides when the next phase begins. OnStart and Begin both record
// the pose that ResetFlight restores, so a reset before the first launch returns to the starting
// pose and a later one to the pose of the last launch.
void Bullet_Rocket::OnStart() {
    startPosition_ = Tf().Position();
    startAngle_ = devtest::ZAngle(Tf());
}

void Bullet_Rocket::ResetFlight() {
    Tf().SetPosition(startPosition_);
    devtest::SetZAngle(Tf(), startAngle_);
    phase_ = Phase::Waiting;
    elapsed_ = 0.0f;
    speed_ = 0.0f;
    launch.Reset();
}

void Bullet_Rocket::Begin() {
    startPosition_ = Tf().Position();
    startAngle_ = devtest::ZAngle(Tf());
    riseTime = engine::Random::Range(riseTimeRange.x, riseTimeRange.y);
    spinTime = engine::Random::Range(spinRange.x, spinRange.y);
    phase_ = Phase::Rising;
    elapsed_ = 0.0f;
}

void Bullet_Rocket::OnUpdate() {
    if (engine::Input::GetKeyDown(engine::Key::R)) {
        ResetFlight();
        return;
    }
    // The launch frame does not return here, so the rocket already takes its first rising step in
    // the frame of the key press.
    if (phase_ == Phase::Waiting) {
        if (!launch.Poll()) return;
        Begin();
    }
    engine::Object* aim = target.Get();
    // Without a target the flight stands still and elapsed_ does not grow; R still works, as it is
    // read above.
    if (aim == nullptr) return;
    const float dt = engine::Time::Delta();
    elapsed_ += dt;
    engine::Transform& tf = Tf();
    const glm::vec3 goal = aim->Tf().Position();
    switch (phase_) {
        case Phase::Rising: {
            // With riseTime 2 and the default curve, 0.5 s gives a factor of 0.25, so 1.25 units
            // per second at moveSpeed 5. A zero riseTime reads the curve's end instead of dividing
            // by zero.
            speed_ = moveSpeed * riseCurve.Evaluate(riseTime > 0.0f ? elapsed_ / riseTime : 1.0f);
            tf.Translate(tf.Up() * (speed_ * dt));
            // Height ends the rise, not riseTime, which only shapes the speed.
            if (tf.Position().y >= goal.y - kBelowTarget) {
                phase_ = Phase::Spinning;
                elapsed_ = 0.0f;
            }
            break;
        }
        case Phase::Spinning: {
            // Positive z: the target lies to the left of the up direction, so the turn is counter-clockwise.
            const float side = glm::cross(tf.Up(), goal - tf.Position()).z >= 0.0f ? 1.0f : -1.0f;
            const float factor = spinCurve.Evaluate(spinTime > 0.0f ? elapsed_ / spinTime : 1.0f);
            // Halfway through the spin the default curve gives 0.5, so the turn is 150 degrees per
            // second at accelTurn 300.
            devtest::SetZAngle(tf, devtest::ZAngle(tf) + side * accelTurn * factor * dt);
            speed_ = moveSpeed;
            tf.Translate(tf.Up() * (speed_ * dt));
            if (elapsed_ >= spinTime) {
                phase_ = Phase::Homing;
                elapsed_ = 0.0f;
            }
            break;
        }
        case Phase::Homing: {
            speed_ = moveSpeed * hommingSpdOffset;
            devtest::HomeStep(tf, goal, speed_, rotateSpeed, dt);
            if (glm::length(goal - tf.Position()) < kArriveDistance) ResetFlight();
            break;
        }
        case Phase::Waiting:
            break;
    }
}
