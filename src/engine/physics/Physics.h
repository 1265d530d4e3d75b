// Physics queries on the colliders of the current runtime: what lies at a point, in a box, in a
// circle or in another collider's shape, and ray casts. With no physics world yet (no collider
// was ever enabled) every query finds nothing.
//
// Stable contract, also used by the view layer's world hit tests:
//   - Only colliders that take part (enabled, on an active, living object) are found, whose
//     object's layer is in the mask; triggers only when includeTriggers is true.
//   - Shapes are placed where their transforms are at the moment of the query.
//   - Overlap results come in registration order: the order in which the colliders were first
//     enabled in this runtime. It does not change with positions, layers or later re-enabling,
//     and the same build of a scene gives the same order on every run.
//   - A point on an outline is inside; box, circle and collider queries need shared area
//     (shapes that only touch do not count).
//   - Ray casts report hits by distance, equal distances in registration order. A ray that
//     starts inside a shape hits it at distance 0 with the normal against the direction; a
//     distance of 0 finds exactly the shapes holding the origin.
#pragma once

#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/physics/LayerMask.h"

namespace engine {

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;  // valid until the end of the frame; hold a Ref to keep it longer
    glm::vec2 point{0.0f};
    glm::vec2 normal{0.0f};  // unit normal of the outline where the ray entered
    float distance = 0.0f;   // units from the origin
};

class Physics {
public:
    // The first collider (in registration order) holding the point, or null.
    static Collider* OverlapPoint(glm::vec2 point, LayerMask layerMask = LayerMask::All(),
                                  bool includeTriggers = true);
    static std::vector<Collider*> OverlapPointAll(glm::vec2 point, LayerMask layerMask = LayerMask::All(),
                                                  bool includeTriggers = true);

    // An axis-aligned box of the given centre and size (world units).
    static Collider* OverlapBox(glm::vec2 center, glm::vec2 size, LayerMask layerMask = LayerMask::All(),
                                bool includeTriggers = true);
    static std::vector<Collider*> OverlapBoxAll(glm::vec2 center, glm::vec2 size,
                                                LayerMask layerMask = LayerMask::All(),
                                                bool includeTriggers = true);

    static Collider* OverlapCircle(glm::vec2 center, float radius, LayerMask layerMask = LayerMask::All(),
                                   bool includeTriggers = true);
    static std::vector<Collider*> OverlapCircleAll(glm::vec2 center, float radius,
                                                   LayerMask layerMask = LayerMask::All(),
                                                   bool includeTriggers = true);

    // Everything overlapping the collider's current shape, without the collider itself (it need
    // not take part, so a disabled collider can serve as an area).
    static std::vector<Collider*> OverlapColliderAll(const Collider& shape,
                                                     LayerMask layerMask = LayerMask::All(),
                                                     bool includeTriggers = true);

    // The nearest hit along the direction (any length but zero) within the distance.
    static std::optional<RaycastHit> Raycast(glm::vec2 origin, glm::vec2 direction, float distance,
                                             LayerMask layerMask = LayerMask::All(),
                                             bool includeTriggers = true);
    static std::vector<RaycastHit> RaycastAll(glm::vec2 origin, glm::vec2 direction, float distance,
                                              LayerMask layerMask = LayerMask::All(),
                                              bool includeTriggers = true);
};

}  // namespace engine
