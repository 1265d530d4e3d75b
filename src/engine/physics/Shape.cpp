// Geometric tests on boxes and circles.
#include "engine/physics/Shape.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/common.hpp>

namespace engine::detail {

// Builds boxes and circles and answers where a line meets their outline, whether two of them
// overlap and where a ray first hits. Both kinds share one struct, so each test branches on the
// kind before reading the half extents or the radius. RayCast passes on to a slab test for boxes
// and a quadratic for circles, and both expect a direction of length 1 so that the result is a
// distance in world units.
Shape Shape::Box(glm::vec2 center, glm::vec2 size) {
    Shape shape;
    shape.kind = Kind::Box;
    shape.center = center;
    // The absolute value keeps the half extents from going negative, so a size of -2 gives the
    // same box as 2 and the low corner never passes the high one.
    shape.half = glm::abs(size) * 0.5f;
    return shape;
}

Shape Shape::Circle(glm::vec2 center, float radius) {
    Shape shape;
    shape.kind = Kind::Circle;
    shape.center = center;
    shape.radius = std::abs(radius);
    shape.half = glm::vec2(shape.radius);
    return shape;
}

bool Shape::ContainsPoint(glm::vec2 point) const {
    if (kind == Kind::Box) return GetBounds().Contains(point);
    const glm::vec2 d = point - center;
    return d.x * d.x + d.y * d.y <= radius * radius;
}

namespace {

// Half the chord of a circle at a distance from its centre line; none outside.
std::optional<float> HalfChord(float radius, float offset) {
    // Pythagoras: radius 5 at offset 3 gives 25 - 9 = 16, so a half chord of 4. At offset 5 the
    // result is 0, a line that just touches and still counts.
    const float squared = radius * radius - offset * offset;
    if (squared < 0.0f) return std::nullopt;
    return std::sqrt(squared);
}

}  // namespace

std::optional<float> Shape::TopAt(float x) const {
    if (kind == Kind::Box) {
        if (x < center.x - half.x || x > center.x + half.x) return std::nullopt;
        return center.y + half.y;
    }
    if (auto chord = HalfChord(radius, x - center.x)) return center.y + *chord;
    return std::nullopt;
}

std::optional<float> Shape::BottomAt(float x) const {
    if (kind == Kind::Box) {
        if (x < center.x - half.x || x > center.x + half.x) return std::nullopt;
        return center.y - half.y;
    }
    if (auto chord = HalfChord(radius, x - center.x)) return center.y - *chord;
    return std::nullopt;
}

std::optional<float> Shape::LeftAt(float y) const {
    if (kind == Kind::Box) {
        if (y < center.y - half.y || y > center.y + half.y) return std::nullopt;
        return center.x - half.x;
    }
    if (auto chord = HalfChord(radius, y - center.y)) return center.x - *chord;
    return std::nullopt;
}

std::optional<float> Shape::RightAt(float y) const {
    if (kind == Kind::Box) {
        if (y < center.y - half.y || y > center.y + half.y) return std::nullopt;
        return center.x + half.x;
    }
    if (auto chord = HalfChord(radius, y - center.y)) return center.x + *chord;
    return std::nullopt;
}

bool Overlap(const Shape& a, const Shape& b) {
    if (a.kind == Shape::Kind::Box && b.kind == Shape::Kind::Box) {
        const glm::vec2 d = glm::abs(a.center - b.center);
        const glm::vec2 reach = a.half + b.half;
        // Strict on both axes: two boxes of half width 1 with centres 2 apart only touch, and do
        // not overlap.
        return d.x < reach.x && d.y < reach.y;
    }
    if (a.kind == Shape::Kind::Circle && b.kind == Shape::Kind::Circle) {
        const glm::vec2 d = a.center - b.center;
        const float reach = a.radius + b.radius;
        return d.x * d.x + d.y * d.y < reach * reach;
    }
    const Shape& box = a.kind == Shape::Kind::Box ? a : b;
    const Shape& circle = a.kind == Shape::Kind::Box ? b : a;
    // The point of the box nearest to the circle's centre. A centre inside the box is its own
    // nearest point, which makes the distance 0.
    const glm::vec2 closest = glm::clamp(circle.center, box.center - box.half, box.center + box.half);
    const glm::vec2 d = circle.center - closest;
    return d.x * d.x + d.y * d.y < circle.radius * circle.radius;
}

namespace {

std::optional<RayResult> RayBox(const Shape& box, glm::vec2 origin, glm::vec2 direction, float maxDistance) {
    const glm::vec2 lo = box.center - box.half;
    const glm::vec2 hi = box.center + box.half;
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    glm::vec2 enterNormal{0.0f};
    for (int axis = 0; axis < 2; ++axis) {
        const float o = origin[axis];
        const float d = direction[axis];
        if (d == 0.0f) {
            // A ray parallel to this pair of faces never crosses them, so it misses unless it
            // starts between them. Dividing by 0 below could give NaN for an origin on a face.
            if (o < lo[axis] || o > hi[axis]) return std::nullopt;
            continue;
        }
        float t0 = (lo[axis] - o) / d;
        float t1 = (hi[axis] - o) / d;
        glm::vec2 normal{0.0f};
        normal[axis] = d > 0.0f ? -1.0f : 1.0f;
        // With a negative direction the high face is crossed first; after the swap t0 is always
        // the entry and t1 the exit.
        if (t0 > t1) std::swap(t0, t1);
        // The ray is inside only once it has entered on both axes, so the latest entry counts and
        // its face gives the normal. On a tie at a corner the x face stays.
        if (t0 > enter) {
            enter = t0;
            enterNormal = normal;
        }
        exit = std::min(exit, t1);
    }
    // Entry distances of 5 and 15 with exits of 10 and 20 give enter 15 and exit 10: the ray
    // leaves one span before reaching the other, a miss. A negative exit puts the whole box behind
    // the origin.
    if (enter > exit || exit < 0.0f) return std::nullopt;
    if (enter < 0.0f) return RayResult{0.0f, -direction};  // started inside
    if (enter > maxDistance) return std::nullopt;
    return RayResult{enter, enterNormal};
}

std::optional<RayResult> RayCircle(const Shape& circle, glm::vec2 origin, glm::vec2 direction,
                                   float maxDistance) {
    const glm::vec2 m = origin - circle.center;
    // The squared distance to the centre less the squared radius: negative inside, 0 on the
    // outline.
    const float c = m.x * m.x + m.y * m.y - circle.radius * circle.radius;
    if (c < 0.0f) return RayResult{0.0f, -direction};  // started inside
    const float b = m.x * direction.x + m.y * direction.y;
    if (b > 0.0f) return std::nullopt;  // outside and pointing away
    // For a unit direction the hits solve t * t + 2 * b * t + c = 0. From 5 units away straight at
    // radius 3, b is -5 and c is 16, so this is 9 and the nearer hit lies at 5 - 3 = 2.
    const float discriminant = b * b - c;
    if (discriminant < 0.0f) return std::nullopt;
    const float t = std::max(0.0f, -b - std::sqrt(discriminant));
    if (t > maxDistance) return std::nullopt;
    const glm::vec2 point = origin + direction * t;
    glm::vec2 normal = point - circle.center;
    const float length = std::sqrt(normal.x * normal.x + normal.y * normal.y);
    // The length is 0 when the hit is the centre itself, as with a radius of 0, and dividing by it
    // would give NaN.
    normal = length > 0.0f ? normal / length : -direction;
    return RayResult{t, normal};
}

}  // namespace

std::optional<RayResult> RayCast(const Shape& shape, glm::vec2 origin, glm::vec2 direction,
                                 float maxDistance) {
    if (shape.kind == Shape::Kind::Box) return RayBox(shape, origin, direction, maxDistance);
    return RayCircle(shape, origin, direction, maxDistance);
}

}  // namespace engine::detail
