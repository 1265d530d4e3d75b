// DevMotion: the small pieces of 2D motion the developer projectile prototypes share: angles about
// the depth axis in degrees, turning towards a target at a bounded rate, the quadratic Bezier
// point, and the key that launches a prototype.
#pragma once

#include <glm/glm.hpp>

#include "engine/input/Key.h"

namespace engine {
class Transform;
}

namespace devtest {

// The angle in [0, 360) equal to this one.
float WrapDegrees(float degrees);
// The signed shortest turn from one angle to another, in (-180, 180].
float DeltaDegrees(float from, float to);
// From `current` towards `target` by at most `maxStep` degrees, the short way round.
float TurnTowards(float current, float target, float maxStep);
// The rotation about the depth axis that points an object's up direction along `direction`
// (the direction's angle minus 90), in [0, 360); 0 for a zero direction.
float UpAngleTowards(glm::vec2 direction);

// The transform's rotation about the depth axis, degrees in [0, 360).
float ZAngle(const engine::Transform& tf);
void SetZAngle(engine::Transform& tf, float degrees);

// One frame of homing: turns the up direction towards `aim` by at most rotateSpeed x dt degrees,
// then moves along it by moveSpeed x dt (speeds in degrees and units per second).
void HomeStep(engine::Transform& tf, glm::vec3 aim, float moveSpeed, float rotateSpeed, float dt);

// (1-t)^2 a + 2(1-t)t b + t^2 c.
glm::vec3 Bezier(glm::vec3 a, glm::vec3 b, glm::vec3 c, float t);

// Waits for one key: Poll is true from the frame the key went down (or Launch was called) on.
// A prototype polls it in its update, so it starts only when the developer asks.
struct LaunchKey {
    engine::Key key = engine::Key::Space;
    bool launched = false;

    bool Poll();
    void Launch() { launched = true; }
    void Reset() { launched = false; }
};

}  // namespace devtest
