// Rotator: spins a transform about its own z axis without end.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

class Rotator : public engine::Component {
public:
    // Degrees per second of game time for each unit of speed.
    static constexpr float kDegreesPerSpeed = 180.0f;

    // The object turned; its own object when the template leaves it empty.
    engine::Ref<engine::Object> trf;
    // 10 turns 1800 degrees per second; negative turns clockwise.
    float speed = 10.0f;

    void OnCreate() override;
    void OnUpdate() override;
};
