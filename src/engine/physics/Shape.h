// World-space shapes of colliders (axis-aligned boxes and circles) and the geometric tests the
// physics world and the platformer body are built on. Units are world units.
#pragma once

#include <cstdint>
#include <optional>

#include <glm/vec2.hpp>

namespace engine {

// An axis-aligned rectangle in world units.
struct Bounds {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 Center() const { return (min + max) * 0.5f; }
    glm::vec2 Size() const { return max - min; }
    // Closed: a point on the edge is inside.
    bool Contains(glm::vec2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
    // Closed: rectangles that only touch intersect.
    bool Intersects(const Bounds& other) const {
        return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y && other.min.y <= max.y;
    }
};

namespace detail {

// A collider's shape placed in the world.
struct Shape {
    enum class Kind : uint8_t { Box, Circle };

    Kind kind = Kind::Box;
    glm::vec2 center{0.0f};
    glm::vec2 half{0.0f};  // box half extents; for a circle both equal the radius
    float radius = 0.0f;

    static Shape Box(glm::vec2 center, glm::vec2 size);
    static Shape Circle(glm::vec2 center, float radius);

    Bounds GetBounds() const { return Bounds{center - half, center + half}; }
    // Closed: a point on the outline is inside.
    bool ContainsPoint(glm::vec2 point) const;

    // The outline seen along a vertical or horizontal line: the top and bottom heights at x, the
    // left and right faces at y; none when the line misses the shape.
    std::optional<float> TopAt(float x) const;
    std::optional<float> BottomAt(float x) const;
    std::optional<float> LeftAt(float y) const;
    std::optional<float> RightAt(float y) const;
};

// True when the shapes share some area (shapes that only touch do not overlap).
bool Overlap(const Shape& a, const Shape& b);

struct RayResult {
    float distance = 0.0f;
    glm::vec2 normal{0.0f};
};

// The first point where the ray (unit direction) enters the shape within maxDistance. A ray that
// starts inside the shape hits at distance 0 with the normal against the direction.
std::optional<RayResult> RayCast(const Shape& shape, glm::vec2 origin, glm::vec2 direction,
                                 float maxDistance);

}  // namespace detail
}  // namespace engine
