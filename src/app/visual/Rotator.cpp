// The spinning transform.
#include "app/visual/Rotator.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/core/Time.h"

void Rotator::OnCreate() {
    if (!trf) trf = Owner();
}

void Rotator::OnUpdate() {
    engine::Object* target = trf.Get();
    if (target == nullptr) return;
    const float degrees = engine::Time::Delta() * kDegreesPerSpeed * speed;
    engine::Transform& transform = target->Tf();
    // About its own axis: the turn goes after the rotation it already has.
    transform.SetLocalRotation(transform.LocalRotation() *
                               glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f)));
}
