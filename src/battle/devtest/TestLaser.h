// TestLaser: the developer laser, used by nothing in the game: a line from itself to its target
// that stops at the first collider in the way.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"

namespace engine {
class Collider;
class LineRenderer;
class Object;
}  // namespace engine

// Each frame the line's first point is the laser's position and its second the first collider hit
// on the way to the target (the target itself when nothing lies between), or the target's
// position when the ray hits nothing. Triggers are hit too, as a sensing zone would be.
class TestLaser : public engine::Component {
public:
    engine::Ref<engine::Object> target;
    engine::Ref<engine::LineRenderer> line;
    engine::LayerMask layerMask = engine::LayerMask::All();
    // What the beam hit in the last frame, or null.
    engine::Ref<engine::Collider> hit;

    void OnUpdate() override;
};
