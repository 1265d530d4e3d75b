// The query facade over the current runtime's physics world.
#include "engine/physics/Physics.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// Answers static physics queries by passing them to the current world, and never creates one: each
// method asks TryGet and returns an empty result when there is no world. The single-result forms
// request only the first or nearest match and unwrap the list, giving null or nullopt when it is
// empty. The All forms return the world's list as it comes.
Collider* First(const std::vector<Collider*>& found) {
    return found.empty() ? nullptr : found.front();
}

}  // namespace

Collider* Physics::OverlapPoint(glm::vec2 point, LayerMask layerMask, bool includeTriggers) {
    const PhysicsWorld* world = PhysicsWorld::TryGet();
    // The last argument is firstOnly: the world stops at its first match, so First sees a list of
    // at most one.
    return world ? First(world->OverlapPointAll(point, layerMask, includeTriggers, true)) : nullptr;
}

std::vector<Collider*> Physics::OverlapPointAll(glm::vec2 point, LayerMask layerMask, bool includeTriggers) {
    const PhysicsWorld* world = PhysicsWorld::TryGet();
    return world ? world->OverlapPointAll(point, layerMask, includeTriggers) : std::vector<Collider*>{};
}

Collider* Physics::OverlapBox(glm::vec2 center, glm::vec2 size, LayerMask layerMask, bool includeTriggers) {
    const PhysicsWorld* world = PhysicsWorld::TryGet();
    if (!world) return nullptr;
    // The nullptr fills the except parameter, so no collider is left out; the true after it is
    // firstOnly.
    return First(
        world->OverlapShapeAll(detail::Shape::Box(center, size), layerMask, includeTriggers, nullptr, true));
}

std::vector<Collider*> Physics::OverlapBoxAll(glm::vec2 center, glm::vec2 size, LayerMask layerMask,
                                              bool includeTriggers) {
    const PhysicsWorld* world = PhysicsWorld::TryGet();
    if (!world) return {};
    return world->OverlapShapeAll(detail::Shape::Box(center, size), layerMask, includeTriggers);
}

Collider* Physics::OverlapCircle(glm::vec2 center, float radius, LayerMask layerMask, bool includeTriggers) {
    const PhysicsWorld* world = PhysicsWorld::TryGet();
    if (!world) return nullptr;
    return First(world->OverlapShapeAll(detail::Shape::Circle(center, radius), layerMask, includeTriggers,
                                        nullptr, true));
}

std::vector<Collider*> Physics::OverlapCircleAll(glm::vec2 center, float radius, LayerMask layerMask,
                                                 bool includeTriggers) {
    const PhysicsWorld* world = PhysicsWorld::TryGet();
    if (!world) return {};
    return world->OverlapShapeAll(detail::Shape::Circle(center, radius), layerMask, includeTriggers);
}

std::vector<Collider*> Physics::OverlapColliderAll(const Collider& shape, LayerMask layerMask,
                                                   bool includeTriggers) {
    const PhysicsWorld* world = PhysicsWorld::TryGet();
    // The query shape comes from the transform of the collider's object, so a collider without an
    // owner has no place to search.
    if (!world || !shape.Owner()) return {};
    // Passing &shape keeps the collider from being reported as overlapping itself. Other colliders
    // on the same object are still found.
    return world->OverlapShapeAll(shape.WorldShape(), layerMask, includeTriggers, &shape);
}

std::optional<RaycastHit> Physics::Raycast(glm::vec2 origin, glm::vec2 direction, float distance,
                                           LayerMask layerMask, bool includeTriggers) {
    const PhysicsWorld* world = PhysicsWorld::TryGet();
    if (!world) return std::nullopt;
    // The last argument, nearestOnly, does not shorten the search, since the nearest hit is known
    // only after the whole collider list was walked; it cuts the sorted result to one.
    std::vector<RaycastHit> hits =
        world->RaycastAll(origin, direction, distance, layerMask, includeTriggers, true);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::vector<RaycastHit> Physics::RaycastAll(glm::vec2 origin, glm::vec2 direction, float distance,
                                            LayerMask layerMask, bool includeTriggers) {
    const PhysicsWorld* world = PhysicsWorld::TryGet();
    if (!world) return {};
    return world->RaycastAll(origin, direction, distance, layerMask, includeTriggers);
}

}  // namespace engine
