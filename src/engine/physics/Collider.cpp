// Collider placement in the world and its registration with the physics world.
#include "engine/physics/Collider.h"

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "engine/core/Object.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// Places a shape by its object's matrix and keeps the collider registered from its first enabling
// to its destruction. Enabling may create the physics world; destruction only looks for one, so
// teardown never brings a new world into being.
Collider::~Collider() {
    if (PhysicsWorld* world = PhysicsWorld::TryGet()) world->Purge(*this);
}

int Collider::Layer() const {
    return Owner() ? Owner()->Layer() : 0;
}

detail::Shape Collider::WorldShape() const {
    const glm::mat4& world = Tf().LocalToWorld();
    const glm::vec2 center(world * glm::vec4(offset_.x, offset_.y, 0.0f, 1.0f));
    // Column lengths drop rotation and sign: a column (0, -2, 0) gives scale 2.
    const glm::vec2 scale(glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])));
    return MakeShape(center, scale);
}

void Collider::OnEnable() {
    PhysicsWorld::Get().Register(*this);
}

void Collider::OnDestroy() {
    if (PhysicsWorld* world = PhysicsWorld::TryGet()) world->Unregister(*this);
}

}  // namespace engine
