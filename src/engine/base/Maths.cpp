// Spring smoothing, angle helpers and rotation about a pivot.
#include "engine/base/Maths.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace engine::Maths {
namespace {

constexpr float MinSmoothTime = 0.0001f;

// e^-x by a rational fit, within 0.2 % for x up to 1 (a frame of up to half the smooth time); it
// needs no library exponential, so every machine steps the spring alike.
float Decay(float x) {
    return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}

float Length(float value) {
    return std::fabs(value);
}
template <typename V>
float Length(const V& value) {
    return glm::length(value);
}

float Dot(float a, float b) {
    return a * b;
}
template <typename V>
float Dot(const V& a, const V& b) {
    return glm::dot(a, b);
}

// The spring in closed form: relative to the target, x(t) = (x0 + (v0 + omega x0) t) e^(-omega t),
// with omega = 2 / smoothTime (the spring then settles in about smoothTime).
template <typename V>
V Damp(V current, V target, V& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(MinSmoothTime, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float decay = Decay(omega * deltaTime);

    // Limiting how far the spring may pull limits its speed to about maxSpeed.
    V change = current - target;
    const float maxChange = std::max(0.0f, maxSpeed) * smoothTime;
    const float distance = Length(change);
    if (distance > maxChange) change = change * (maxChange / distance);
    const V pulledTarget = current - change;

    const V temp = (velocity + omega * change) * deltaTime;
    V next = pulledTarget + (change + temp) * decay;
    velocity = (velocity - omega * temp) * decay;

    if (Dot(target - current, next - target) > 0.0f) {
        next = target;
        velocity = velocity * 0.0f;
    }
    return next;
}

}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    return Damp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

glm::vec2 SmoothDamp(glm::vec2 current, glm::vec2 target, glm::vec2& velocity, float smoothTime,
                     float maxSpeed, float deltaTime) {
    return Damp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

glm::vec3 SmoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime,
                     float maxSpeed, float deltaTime) {
    return Damp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

float Repeat(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    float wrapped = t - std::floor(t / length) * length;
    // Rounding can land a value just below 0 on length itself, which is the same point as 0.
    if (wrapped >= length || wrapped < 0.0f) wrapped = 0.0f;
    return wrapped;
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float MoveTowards(float current, float target, float maxDelta) {
    const float delta = target - current;
    if (std::fabs(delta) <= maxDelta || delta == 0.0f) return target;
    return current + (delta > 0.0f ? maxDelta : -maxDelta);
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (std::fabs(delta) <= maxDelta || delta == 0.0f) return target;
    return current + (delta > 0.0f ? maxDelta : -maxDelta);
}

glm::quat AngleAxis(float degrees, glm::vec3 axis) {
    const float length = glm::length(axis);
    if (!(length > 0.0f)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return glm::angleAxis(glm::radians(degrees), axis / length);
}

glm::vec3 RotateAround(glm::vec3 point, glm::vec3 pivot, glm::vec3 axis, float degrees) {
    if (!(glm::length(axis) > 0.0f)) return point;
    return pivot + AngleAxis(degrees, axis) * (point - pivot);
}

bool Approximately(float a, float b) {
    if (a == b) return true;
    if (!std::isfinite(a) || !std::isfinite(b)) return false;
    const float scale = std::max({1.0f, std::fabs(a), std::fabs(b)});
    return std::fabs(a - b) <= 1e-6f * scale;
}

}  // namespace engine::Maths
