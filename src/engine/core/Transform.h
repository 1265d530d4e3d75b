// The placement of a scene object: local position, rotation and scale under its parent, and the
// world placement derived from them (cached, recomputed when an ancestor moves).
//
// Euler angles are in degrees and applied in the order Z, then X, then Y (q = qY * qX * qZ); angles
// read back lie in [0, 360). A turn of 180 degrees about Y is the game's horizontal mirror.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Object;
namespace detail {
class World;
}

class Transform {
public:
    explicit Transform(Object& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Object& Owner() const { return *owner_; }

    glm::vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(glm::vec3 position);
    glm::quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(glm::quat rotation);
    glm::vec3 LocalEulerAngles() const { return ToEuler(localRotation_); }
    void SetLocalEulerAngles(glm::vec3 degrees) { SetLocalRotation(FromEuler(degrees)); }
    glm::vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(glm::vec3 scale);
    // Local position 0, rotation identity, scale 1.
    void ResetLocal();

    glm::vec3 Position() const;
    void SetPosition(glm::vec3 position);
    glm::quat Rotation() const;
    void SetRotation(glm::quat rotation);
    glm::vec3 EulerAngles() const { return ToEuler(Rotation()); }
    void SetEulerAngles(glm::vec3 degrees) { SetRotation(FromEuler(degrees)); }
    // The world scale, ignoring any skew from rotated, non-uniformly scaled parents.
    glm::vec3 LossyScale() const;
    // Moves by a world-space offset.
    void Translate(glm::vec3 offset) { SetPosition(Position() + offset); }

    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }

    const glm::mat4& LocalToWorld() const;
    // The inverse of LocalToWorld, kept until the placement changes (SetPosition under a parent
    // asks for it on every call).
    const glm::mat4& WorldToLocal() const;
    glm::vec3 TransformPoint(glm::vec3 local) const { return glm::vec3(LocalToWorld() * glm::vec4(local, 1)); }
    glm::vec3 InverseTransformPoint(glm::vec3 world) const { return glm::vec3(WorldToLocal() * glm::vec4(world, 1)); }

    static glm::quat FromEuler(glm::vec3 degrees);
    static glm::vec3 ToEuler(glm::quat rotation);

private:
    friend class Object;
    friend class detail::World;
    void MarkDirty();
    glm::mat4 ParentToWorld() const;
    glm::quat ParentRotation() const;
    void CopyLocalFrom(const Transform& other);

    Object* owner_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable glm::mat4 localToWorld_{1.0f};
    mutable glm::mat4 worldToLocal_{1.0f};
    mutable bool dirty_ = true;
    mutable bool inverseStale_ = true;  // worldToLocal_ is not the inverse of localToWorld_
};

}  // namespace engine
