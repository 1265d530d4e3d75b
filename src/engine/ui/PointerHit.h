// PointerHit: what a pointer ray found: the object, whether it is UI or world, and where.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.h"

namespace engine {

class Object;

struct PointerHit {
    Ref<Object> object;
    bool ui = false;
    glm::vec2 screenPosition{0.0f};  // pixels, y up
    glm::vec3 worldPosition{0.0f};   // the UI world for UI hits, the camera's world for world hits
};

}  // namespace engine
