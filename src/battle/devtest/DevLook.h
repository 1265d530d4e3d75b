// DevLook: the line-drawn looks of the developer test scenes (no art is needed): an arrow for a
// shot, which shows its up direction, and a box outline for targets, blockers and zones.
#pragma once

#include <glm/glm.hpp>

#include "engine/render/Color.h"

namespace engine {
class Object;
}

namespace devtest {

class DevLook {
public:
    // A child "Look" of the object with an arrow of that length pointing along its up direction.
    static engine::Object* Arrow(engine::Object* parent, engine::Color color, float length);
    // A closed outline of a box of that size (world units) centred on the object, drawn on it.
    static void Box(engine::Object* object, engine::Color color, glm::vec2 size);
};

}  // namespace devtest
