// TestLaser: the developer laser, used by nothing in the game: each frame the second point of its
// line goes to its target's position.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class LineRenderer;
class Object;
}  // namespace engine

// The first point is left as the scene set it; without a target or a line nothing happens.
class TestLaser : public engine::Component {
public:
    engine::Ref<engine::Object> target;
    engine::Ref<engine::LineRenderer> line;

    void OnUpdate() override;
};
