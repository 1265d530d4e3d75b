// FloorFinder: converts between world heights and floor numbers through four marker objects, each
// at the lowest height of its floor (ground, B1, B2, B3).
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}
class Monster;

class FloorFinder : public engine::Component {
public:
    // The top of the world: heights at or above it belong to no floor.
    static constexpr float MAX_HEIGHT = 20.0f;

    // Markers set by the scene; a missing marker reads as height 0.
    engine::Ref<engine::Object> ground;
    engine::Ref<engine::Object> b1;
    engine::Ref<engine::Object> b2;
    engine::Ref<engine::Object> b3;

    // 0 for ground <= y < MAX_HEIGHT, 1..3 for the basements, -1 outside the world (below B3's
    // marker, or at or above MAX_HEIGHT).
    int32_t GetFloor(float y) const;
    // The marker height of floor 0 to 3; any other floor logs a warning and gives 0.
    float GetFloorY(int32_t floor) const;
    // GetFloorY(floor) plus the monster's fly height.
    float GetFloorFlyHeight(const Monster* monster, int32_t floor) const;
};
