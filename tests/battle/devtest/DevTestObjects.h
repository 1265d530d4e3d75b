// Small builders of the developer prototype tests: an object placed in the world, a box collider.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"

namespace devtesttest {

inline engine::Object* At(glm::vec3 position, const char* name = "Object") {
    engine::Object* object = engine::Object::Create(name);
    object->Tf().SetPosition(position);
    return object;
}

inline engine::BoxCollider* Box(engine::Object* object, glm::vec2 size, bool trigger = false) {
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetTrigger(trigger);
    return box;
}

inline glm::vec2 Xy(const engine::Object* object) {
    return glm::vec2(object->Tf().Position());
}

}  // namespace devtesttest
