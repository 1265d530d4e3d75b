// Util: curve, angle and rotation maths, the view test, free spawn directions and the level curve.
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/base/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "foundation/Util.h"

namespace {

// Computes curve points, offsets, signed angles and axis rotations, tests whether a collider box
// has left the camera's view, finds open directions around a transform and evaluates level growth.
// Angles pass between methods in degrees and become radians only for the trigonometric calls. The
// spawn search is a chain: GetRandomSpawnPosition scales the radius, GetPossibleMobSpawnDegree
// casts the rays that yield open ranges, and RotateY turns the chosen degree into a point. Nothing
// here keeps state between calls.
constexpr float kDegToRad = 0.017453292f;

// The unit vector, or zero for a vector too short to have a direction.
glm::vec3 Normalized(glm::vec3 v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : glm::vec3(0.0f);
}

// The unsigned angle between two directions, 0 to 180 degrees; 0 when either has no length.
float UnsignedAngle(glm::vec3 from, glm::vec3 to) {
    const float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the quotient slightly past 1 for parallel vectors, and acos would then
    // return NaN.
    const float cosine = std::clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) / kDegToRad;
}

// A plane n . p + d = 0 whose normal points into the view.
struct Plane {
    glm::vec2 normal;
    float distance;
};

}  // namespace

// The three weights add up to 1: t = 0 gives start, t = 1 gives arrive, and t = 0.5 mixes them
// 0.25, 0.5, 0.25, so curve pulls the path without lying on it. t is not clamped.
glm::vec3 Util::GetBezier(glm::vec3 start, glm::vec3 curve, glm::vec3 arrive, float t) {
    const float u = 1.0f - t;
    return u * u * start + 2.0f * u * t * curve + t * t * arrive;
}

glm::vec2 Util::GetBezier(glm::vec2 start, glm::vec2 curve, glm::vec2 arrive, float t) {
    const float u = 1.0f - t;
    return u * u * start + 2.0f * u * t * curve + t * t * arrive;
}

// The z difference is ignored: (0, 0, 5) and (3, 4, 0) give 25. Compare the result with a squared
// range.
float Util::DistanceSqr(glm::vec3 a, glm::vec3 b) {
    const float x = a.x - b.x;
    const float y = a.y - b.y;
    return x * x + y * y;
}

// The result is a displacement along the transform's own axes; its position is not added.
glm::vec3 Util::GetOffset(const engine::Transform& transform, glm::vec3 v) {
    return transform.Right() * v.x + transform.Up() * v.y + transform.Forward() * v.z;
}

// Builds its axes from the horizontal line camera to transform, so the camera's pitch has no
// influence. With the two on one vertical line, d and s are zero and only v.y remains.
glm::vec3 Util::GetScreenOffset(const engine::Transform& transform, glm::vec3 v) {
    glm::vec3 d(0.0f, 0.0f, 1.0f);
    if (const engine::Camera* camera = engine::Camera::Main()) {
        glm::vec3 from = camera->Tf().Position();
        glm::vec3 to = transform.Position();
        from.y = 0;
        to.y = 0;
        d = Normalized(to - from);
    } else {
        LogEx::W(Log::to, "Util.GetScreenOffset: no main camera, using the world forward");
    }
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    const glm::vec3 s = Normalized(glm::cross(d, up));
    return s * v.x + up * v.y + d * v.z;
}

// Returns exactly 1, -1 or 0, which lets Vector3AngleWith360 compare with ==. Parallel and
// opposite directions both give 0.
float Util::AngleDir(glm::vec3 fwd, glm::vec3 targetDir, glm::vec3 up) {
    const float dir = glm::dot(glm::cross(fwd, targetDir), up);
    if (dir > 0.0f) return 1.0f;
    if (dir < 0.0f) return -1.0f;
    return 0.0f;
}

// Measures counterclockwise about the z axis: from (1, 0, 0) to (0, -1, 0) the unsigned angle is
// 90 and the side is -1, so the result is 270.
float Util::Vector3AngleWith360(glm::vec3 forward, glm::vec3 direction) {
    float angle = UnsignedAngle(forward, direction);
    if (AngleDir(forward, direction, glm::vec3(0.0f, 0.0f, 1.0f)) == -1.0f) {
        angle = 360.0f - angle;
        // A nearly zero angle on the negative side would otherwise come out as about 360 instead
        // of about 0.
        if (angle > 359.9999f) angle -= 360.0f;
    }
    return angle;
}

glm::vec3 Util::RotateX(glm::vec3 v, float angle) {
    const float a = angle * kDegToRad;
    const float c = std::cos(a);
    const float s = std::sin(a);
    return {v.x, v.y * c - v.z * s, v.y * s + v.z * c};
}

// Positive angles turn z towards x: (0, 0, 1) by 90 gives (1, 0, 0). GetRandomSpawnPosition relies
// on this direction matching the rays of the spawn search.
glm::vec3 Util::RotateY(glm::vec3 v, float angle) {
    const float a = angle * kDegToRad;
    const float c = std::cos(a);
    const float s = std::sin(a);
    return {v.z * s + v.x * c, v.y, v.z * c - v.x * s};
}

glm::vec3 Util::RotateZ(glm::vec3 v, float angle) {
    const float a = angle * kDegToRad;
    const float c = std::cos(a);
    const float s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// The walk starts at child itself, so an object is in direct line with itself.
bool Util::IsDirectLine(const engine::Object* child, const engine::Object* pivot) {
    if (child == nullptr || pivot == nullptr || child->IsDestroyed() || pivot->IsDestroyed()) return false;
    for (const engine::Object* at = child; at != nullptr; at = at->Parent()) {
        if (at == pivot) return true;
    }
    return false;
}

// False also covers the cases that cannot be decided: no object, no collider or no main camera. A
// box that only touches an edge still counts as in view.
bool Util::IsOutofView(const engine::Object* sceneObject, glm::vec3 offset, glm::vec3 inner) {
    if (sceneObject == nullptr || sceneObject->IsDestroyed()) return false;
    const auto* collider = sceneObject->GetComponent<engine::Collider>();
    const engine::Camera* camera = engine::Camera::Main();
    if (collider == nullptr || camera == nullptr) {
        LogEx::W(Log::to, "Util.IsOutofView: {0} has no collider or there is no main camera",
                 sceneObject->Name());
        return false;
    }
    const auto bounds = collider->WorldBounds();
    const glm::vec2 shift(offset.x, offset.y);
    const glm::vec2 low = bounds.min + shift;
    const glm::vec2 high = bounds.max + shift;

    const glm::vec2 eye(camera->Tf().Position());
    const float halfHeight = camera->OrthographicSize();
    const float halfWidth = halfHeight * camera->Aspect();
    Plane planes[4] = {
        {{1, 0}, -(eye.x - halfWidth)},   // left
        {{-1, 0}, eye.x + halfWidth},     // right
        {{0, 1}, -(eye.y - halfHeight)},  // bottom
        {{0, -1}, eye.y + halfHeight},    // top
    };
    if (inner.x != 1.0f) {
        planes[0].distance *= inner.x;
        planes[1].distance *= inner.x;
    }
    if (inner.y != 1.0f) {
        planes[2].distance *= inner.y;
        planes[3].distance *= inner.y;
    }
    for (const Plane& plane : planes) {
        // The box corner farthest along the normal: when even it is behind the plane, the box is out.
        const glm::vec2 far(plane.normal.x >= 0 ? high.x : low.x, plane.normal.y >= 0 ? high.y : low.y);
        if (glm::dot(plane.normal, far) + plane.distance < 0.0f) return true;
    }
    return false;
}

// Casts one ray per degree, clockwise from the transform's forward as seen from above. Each pair
// holds the first open step and the blocked step that ended it: with steps 91 to 180 blocked the
// result is (1, 91) and (181, 360). No value means no usable transform; an empty list means every
// ray hit.
std::optional<std::vector<std::pair<int32_t, int32_t>>> Util::GetPossibleMobSpawnDegree(
    const engine::Transform* transform, float radius, engine::LayerMask mask) {
    if (transform == nullptr || transform->Owner().IsDestroyed()) return std::nullopt;
    const glm::vec3 position = transform->Position();
    const glm::vec2 origin(position.x, position.z);
    const float yaw = transform->EulerAngles().y;
    std::vector<std::pair<int32_t, int32_t>> ranges;
    int32_t open = -1;
    for (int32_t step = 1; step <= 360; ++step) {
        // The added 270 aligns the cosine and sine with RotateY: at yaw 0, step 90 becomes angle 0
        // and points along +x, just as RotateY turns the forward axis by 90.
        const float angle = std::fmod(yaw + static_cast<float>(step) + 270.0f, 360.0f) * kDegToRad;
        // The ground direction (cos, 0, -sin) in the physics plane.
        const glm::vec2 direction(std::cos(angle), -std::sin(angle));
        const bool hit = engine::Physics::Raycast(origin, direction, radius, mask).has_value();
        if (!hit && open < 0) {
            open = step;
        } else if (hit && open >= 0) {
            ranges.emplace_back(open, step);
            open = -1;
        }
    }
    // A range still open at the end is closed at 360, so one that only opens at step 360 has width
    // 0.
    if (open >= 0) ranges.emplace_back(open, 360);
    return ranges;
}

// The zero vector is the answer when no direction is open. The scaled radius serves both as the
// ray length and as the distance of the returned point.
glm::vec3 Util::GetRandomSpawnPosition(const engine::Transform* transform, float radius,
                                       engine::LayerMask mask) {
    if (transform == nullptr || transform->Owner().IsDestroyed()) return glm::vec3(0.0f);
    radius *= Per2Rate;
    const auto ranges = GetPossibleMobSpawnDegree(transform, radius, mask);
    if (!ranges || ranges->empty()) return glm::vec3(0.0f);
    int32_t total = 0;
    for (const auto& [start, end] : *ranges)
        total += end - start;
    // The list can be non-empty and still hold nothing but a range of width 0.
    if (total <= 0) return glm::vec3(0.0f);
    // Drawing over the summed widths weights each range by its size. With (1, 91) and (181, 360)
    // the total is 269; k = 100 passes the first width of 90, leaving 10, and chooses 191.
    int32_t k = engine::Random::Range(0, total);
    int32_t chosen = ranges->front().first;
    for (const auto& [start, end] : *ranges) {
        const int32_t width = end - start;
        if (k < width) {
            chosen = start + k;
            break;
        }
        k -= width;
    }
    const float turn = transform->LocalEulerAngles().y + static_cast<float>(chosen);
    return transform->Position() + RotateY(glm::vec3(0.0f, 0.0f, radius), turn);
}

// Adds a linear and a compound part: unit 3 with value 100, increace 10 and rate 1.1 gives 2 * 10
// + 1.21 * 100 = 141.
float Util::CalcUnitPrev(int32_t unit, float value, float increace, float increaceRate) {
    if (unit <= 1) return std::trunc(value);
    const auto steps = static_cast<float>(unit - 1);
    return steps * increace + std::pow(increaceRate, steps) * value;
}

float Util::CalcUnit(int32_t unit, float value, float increace, float increaceRate) {
    if (unit <= 1) return std::trunc(value);
    const float prev = CalcUnitPrev(unit - 1, value, increace, increaceRate);
    const float cur = CalcUnitPrev(unit, value, increace, increaceRate);
    // Growth below 1 per unit keeps its fraction, since rounding could make neighbouring units
    // equal: 10 to 10.5 stays 10.5, while 10 to 12.5 is rounded to 12.
    if (cur - prev < 1.0f) return cur;
    return std::nearbyint(cur);  // the default rounding mode sends halves to the even integer
}
