// Ability base: finding the body and the shared permission check.
#include "engine/physics/PlatformerAbility.h"

#include "engine/base/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/PlatformerBody.h"

namespace engine {

// Caches the body that shares the ability's object and searches again when the cached one is gone
// or sits on another object; the start check and the permission test both depend on that lookup.
PlatformerAbility::PlatformerAbility() = default;
PlatformerAbility::PlatformerAbility(const PlatformerAbility& other)
    : Component(other), body_(other.body_), permitted_(other.permitted_) {}
PlatformerAbility::~PlatformerAbility() = default;

PlatformerBody* PlatformerAbility::Body() const {
    if (PlatformerBody* body = body_.Get()) {
        // A copied ability starts with the source's body cached, so this owner check sends it to
        // its own.
        if (body->Owner() == Owner()) return body;
    }
    body_ = GetComponent<PlatformerBody>();
    return body_.Get();
}

void PlatformerAbility::OnStart() {
    if (!Body()) Log::Warning("platformer ability without a platformer body on its object", Owner());
}

bool PlatformerAbility::AbilityAuthorized() const {
    const PlatformerBody* body = Body();
    return permitted_ && body && body->Condition().Is(ConditionState::Normal);
}

}  // namespace engine
