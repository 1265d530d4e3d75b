// TouchCameraControl: a developer helper that pans (one finger) and pinches (two fingers) a
// user-interface rectangle; no game code reaches it.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

// Runs on unscaled time, so it works while the game is paused.
class TouchCameraControl : public engine::Component {
public:
    // The pan stays within these local positions (canvas units).
    static constexpr float kMinX = -1050.0f;
    static constexpr float kMaxX = 900.0f;
    static constexpr float kMinY = -1400.0f;
    static constexpr float kMaxY = 1900.0f;
    // A finger's movement is tripled; the rectangle catches up at 15 times the frame time.
    static constexpr float kPanGain = 3.0f;
    static constexpr float kPanFollow = 15.0f;

    float scaleSpeed = 10.0f;
    float scaleMin = 1.0f;
    float scaleMax = 5.0f;
    engine::Ref<engine::RectTransform> rect;
    glm::vec2 delta{0.0f};  // kept for the scene; never read

    void OnUpdate() override;
};
