// DevShuttle: moves its object back and forth between two points at a steady speed, so the
// developer test scenes have a moving target, a monster walking through a zone or a blocker.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace devtest {

class DevShuttle : public engine::Component {
public:
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    float speed = 1.0f;  // units per second

    void OnUpdate() override;

private:
    bool back_ = false;
};

}  // namespace devtest
