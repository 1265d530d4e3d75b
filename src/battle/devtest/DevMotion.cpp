// DevMotion: angles, turns, the Bezier point and the launch key of the developer prototypes.
#include "battle/devtest/DevMotion.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/input/Input.h"

namespace devtest {

namespace {
// Wraps angles into [0, 360) and builds bounded turning on that: DeltaDegrees finds the short way,
// TurnTowards limits it to a step, and HomeStep applies it to a transform using the angle from
// UpAngleTowards. LaunchKey separately remembers a key press until Reset.
constexpr float kRadToDeg = 57.29578f;
}

float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    // fmod keeps the sign of its input, so -90 stays -90 and becomes 270 here.
    if (wrapped < 0.0f) wrapped += 360.0f;
    // fmod of a value just below 0 can round up to exactly 360.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

float DeltaDegrees(float from, float to) {
    float delta = WrapDegrees(to - from);
    // From 350 to 10 the wrapped difference is 20; from 10 to 350 it is 340, which becomes -20.
    return delta > 180.0f ? delta - 360.0f : delta;
}

float TurnTowards(float current, float target, float maxStep) {
    const float delta = DeltaDegrees(current, target);
    // Lands exactly on the target once it is within one step, so the turn does not swing past it.
    if (std::fabs(delta) <= maxStep) return WrapDegrees(target);
    return WrapDegrees(current + (delta > 0.0f ? maxStep : -maxStep));
}

float UpAngleTowards(glm::vec2 direction) {
    if (direction.x == 0.0f && direction.y == 0.0f) return 0.0f;
    // atan2 measures from the x axis, but an unrotated up direction lies along y, hence the 90:
    // direction (1, 0) gives 270.
    return WrapDegrees(std::atan2(direction.y, direction.x) * kRadToDeg - 90.0f);
}

float ZAngle(const engine::Transform& tf) {
    return WrapDegrees(tf.EulerAngles().z);
}

void SetZAngle(engine::Transform& tf, float degrees) {
    tf.SetEulerAngles(glm::vec3(0.0f, 0.0f, WrapDegrees(degrees)));
}

void HomeStep(engine::Transform& tf, glm::vec3 aim, float moveSpeed, float rotateSpeed, float dt) {
    const glm::vec3 position = tf.Position();
    const float wanted = UpAngleTowards(glm::vec2(aim - position));
    // The turn comes first because Up() below reads the new rotation.
    SetZAngle(tf, TurnTowards(ZAngle(tf), wanted, rotateSpeed * dt));
    tf.SetPosition(position + tf.Up() * (moveSpeed * dt));
}

glm::vec3 Bezier(glm::vec3 a, glm::vec3 b, glm::vec3 c, float t) {
    const float u = 1.0f - t;
    return u * u * a + 2.0f * u * t * b + t * t * c;
}

bool LaunchKey::Poll() {
    if (!launched && engine::Input::GetKeyDown(key)) launched = true;
    return launched;
}

}  // namespace devtest
