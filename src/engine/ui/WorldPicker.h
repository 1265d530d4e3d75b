// WorldPicker: finds the world object at a point for pointer events, behind an interface so that
// tests can stand in for the physics queries.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

namespace engine {

class Object;

class WorldPicker {
public:
    virtual ~WorldPicker() = default;
    // The object hit at a world point among the layers of the mask, or null.
    virtual Object* Pick(glm::vec2 worldPoint, uint32_t layerMask) = 0;
};

// Picks through the physics point query: of the colliders holding the point, the one whose object
// draws on top (the highest sorting layer and order of a renderer on it), the first found on ties.
class PhysicsWorldPicker final : public WorldPicker {
public:
    Object* Pick(glm::vec2 worldPoint, uint32_t layerMask) override;
};

}  // namespace engine
