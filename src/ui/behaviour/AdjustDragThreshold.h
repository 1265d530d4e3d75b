// AdjustDragThreshold: scales the pointer drag threshold to the screen density, so a drag starts
// after the same physical distance on every device (5 pixels at 100 dpi).
#pragma once

#include "engine/core/Component.h"

namespace engine {
class PointerEventSystem;
}

class AdjustDragThreshold : public engine::Component {
public:
    static constexpr float kReferenceDpi = 100.0f;
    static constexpr float kReferenceDrag = 5.0f;  // pixels

    // Null: the current one when created.
    engine::PointerEventSystem* eventSystem = nullptr;
    bool runOnAwake = true;

    void OnCreate() override;
    void UpdatePixelDrag(float screenDpi);
};
