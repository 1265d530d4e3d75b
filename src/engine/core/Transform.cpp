// World placement from the local placement and the parent chain.
#include "engine/core/Transform.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Object.h"

namespace engine {
namespace {

float NormalizeDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0) wrapped += 360.0f;
    // fmod can leave 360 after rounding a tiny negative angle.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

void Transform::SetLocalPosition(glm::vec3 position) {
    localPosition_ = position;
    MarkDirty();
}

void Transform::SetLocalRotation(glm::quat rotation) {
    localRotation_ = glm::normalize(rotation);
    MarkDirty();
}

void Transform::SetLocalScale(glm::vec3 scale) {
    localScale_ = scale;
    MarkDirty();
}

void Transform::ResetLocal() {
    localPosition_ = glm::vec3(0.0f);
    localRotation_ = glm::quat(1, 0, 0, 0);
    localScale_ = glm::vec3(1.0f);
    MarkDirty();
}

void Transform::CopyLocalFrom(const Transform& other) {
    localPosition_ = other.localPosition_;
    localRotation_ = other.localRotation_;
    localScale_ = other.localScale_;
    MarkDirty();
}

void Transform::MarkDirty() {
    if (dirty_) return;  // a dirty node's whole subtree is already dirty
    dirty_ = true;
    for (Object* child : owner_->Children()) child->Tf().MarkDirty();
}

glm::mat4 Transform::ParentToWorld() const {
    Object* parent = owner_->Parent();
    return parent ? parent->Tf().LocalToWorld() : glm::mat4(1.0f);
}

glm::quat Transform::ParentRotation() const {
    Object* parent = owner_->Parent();
    return parent ? parent->Tf().Rotation() : glm::quat(1, 0, 0, 0);
}

const glm::mat4& Transform::LocalToWorld() const {
    if (dirty_) {
        glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(glm::mat4(1.0f), localScale_);
        localToWorld_ = ParentToWorld() * local;
        dirty_ = false;
        inverseStale_ = true;
    }
    return localToWorld_;
}

const glm::mat4& Transform::WorldToLocal() const {
    const glm::mat4& world = LocalToWorld();
    if (inverseStale_) {
        worldToLocal_ = glm::inverse(world);
        inverseStale_ = false;
    }
    return worldToLocal_;
}

glm::vec3 Transform::Position() const { return glm::vec3(LocalToWorld()[3]); }

void Transform::SetPosition(glm::vec3 position) {
    Object* parent = owner_->Parent();
    SetLocalPosition(parent ? parent->Tf().InverseTransformPoint(position) : position);
}

glm::quat Transform::Rotation() const { return ParentRotation() * localRotation_; }

void Transform::SetRotation(glm::quat rotation) {
    SetLocalRotation(glm::inverse(ParentRotation()) * rotation);
}

glm::vec3 Transform::LossyScale() const {
    Object* parent = owner_->Parent();
    return parent ? parent->Tf().LossyScale() * localScale_ : localScale_;
}

glm::quat Transform::FromEuler(glm::vec3 degrees) {
    glm::vec3 r = glm::radians(degrees);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 Transform::ToEuler(glm::quat rotation) {
    // For R = Ry * Rx * Rz: R(1,2) = -sin x, R(0,2) = sin y cos x, R(2,2) = cos y cos x,
    // R(1,0) = sin z cos x, R(1,1) = cos z cos x. glm indexes matrices [column][row].
    glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    auto at = [&](int row, int col) { return m[col][row]; };
    float sx = glm::clamp(-at(1, 2), -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        // Looking straight up or down: Y and Z turn about the same axis, so Z is taken as 0.
        y = std::atan2(-at(2, 0), at(0, 0));
        z = 0.0f;
    }
    glm::vec3 degrees = glm::degrees(glm::vec3(x, y, z));
    return {NormalizeDegrees(degrees.x), NormalizeDegrees(degrees.y), NormalizeDegrees(degrees.z)};
}

}  // namespace engine
