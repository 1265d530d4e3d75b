// Actor's cached look-ups and transform pass-throughs.
#include "foundation/Actor.h"

#include <cmath>

engine::Object* Actor::cGameObj() const {
    if (!cachedGameObj_) cachedGameObj_ = Owner();
    return cachedGameObj_.Get();
}

engine::Transform* Actor::cTrf() const {
    if (!cachedTrfOwner_) {
        cachedTrfOwner_ = Owner();
        cachedTrf_ = Owner() ? &Owner()->Tf() : nullptr;
    }
    return cachedTrf_;
}

void Actor::SetForward(glm::vec3 direction) const {
    if (glm::length(direction) <= 1e-6f) return;
    const glm::vec3 forward = glm::normalize(direction);
    glm::vec3 up(0.0f, 1.0f, 0.0f);
    // Looking straight up or down: any up at right angles will do.
    if (std::fabs(glm::dot(forward, up)) > 0.9999f) up = glm::vec3(0.0f, 0.0f, 1.0f);
    // The rotation that takes +z to forward, with y as close to up as possible.
    const glm::vec3 right = glm::normalize(glm::cross(up, forward));
    const glm::vec3 trueUp = glm::cross(forward, right);
    const glm::mat3 basis(right, trueUp, forward);
    cTrf()->SetRotation(glm::quat_cast(basis));
}

engine::Transform* Actor::root() const {
    return &cTrf()->Owner().Root()->Tf();
}

engine::Transform* Actor::parent() const {
    engine::Object* parentObject = cTrf()->Owner().Parent();
    return parentObject ? &parentObject->Tf() : nullptr;
}

void Actor::SetParent(engine::Transform* value) const {
    cTrf()->Owner().SetParent(value ? &value->Owner() : nullptr, true);
}

std::string Actor::parentName() const {
    engine::Object* parentObject = cTrf()->Owner().Parent();
    return parentObject ? parentObject->Name() : std::string();
}
