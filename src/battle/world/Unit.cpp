// Unit's child look-ups.
#include "battle/world/Unit.h"

#include "engine/core/Object.h"

namespace {

// Finds three named children once, at creation, and hands out their transforms on request, or null
// for a child not found. Subclasses overriding OnCreate must call this one, or all three stay
// null.
engine::Transform* TransformOf(const engine::Ref<engine::Object>& object) {
    engine::Object* found = object.Get();
    return found != nullptr ? &found->Tf() : nullptr;
}

}  // namespace

void Unit::OnCreate() {
    engine::Object* self = Owner();
    body_ = self->FindDeep("body");
    head_ = self->FindDeep("head");
    headUp_ = self->FindDeep("headup");
}

engine::Transform* Unit::body() const { return TransformOf(body_); }
engine::Transform* Unit::head() const { return TransformOf(head_); }
engine::Transform* Unit::headUp() const { return TransformOf(headUp_); }
