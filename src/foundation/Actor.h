// Actor: the base of the game's components that move, place or show themselves. It caches its
// scene object and transform and passes the transform's values through, so game code writes
// `SetPosition` or `SetLocalScale` on the actor itself.
#pragma once

#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class Actor : public engine::Component {
public:
    Actor() = default;
    // A copy looks its own object up again on first use.
    Actor(const Actor& other) : engine::Component(other) {}

    // The actor's scene object, looked up once and then served from the cache.
    engine::Object* cGameObj() const;
    // The actor's transform, cached the same way.
    engine::Transform* cTrf() const;

    glm::vec3 position() const { return cTrf()->Position(); }
    void SetPosition(glm::vec3 value) const { cTrf()->SetPosition(value); }
    glm::quat rotation() const { return cTrf()->Rotation(); }
    void SetRotation(glm::quat value) const { cTrf()->SetRotation(value); }
    glm::vec3 forward() const { return cTrf()->Forward(); }
    // Turns the transform to face the direction (world up kept as up where possible).
    void SetForward(glm::vec3 direction) const;
    glm::vec3 localPosition() const { return cTrf()->LocalPosition(); }
    void SetLocalPosition(glm::vec3 value) const { cTrf()->SetLocalPosition(value); }
    glm::quat localRotation() const { return cTrf()->LocalRotation(); }
    void SetLocalRotation(glm::quat value) const { cTrf()->SetLocalRotation(value); }
    glm::vec3 localScale() const { return cTrf()->LocalScale(); }
    void SetLocalScale(glm::vec3 value) const { cTrf()->SetLocalScale(value); }
    // The topmost transform of the hierarchy.
    engine::Transform* root() const;
    // The parent's transform, or null at the top.
    engine::Transform* parent() const;
    // Re-parents keeping the world placement; null moves it to the top.
    void SetParent(engine::Transform* value) const;
    // The parent's name, or the empty text at the top.
    std::string parentName() const;
    // The scene object's layer, read and written on the object directly.
    int layer() const { return Owner()->Layer(); }
    void SetLayer(int value) const { Owner()->SetLayer(value); }

private:
    mutable engine::Ref<engine::Object> cachedGameObj_;
    mutable engine::Ref<engine::Object> cachedTrfOwner_;  // the transform lives as long as its object
    mutable engine::Transform* cachedTrf_ = nullptr;
};
