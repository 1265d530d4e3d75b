// WorldToScreenPoint: keeps a marker rectangle inside a canvas rectangle at the screen point of a
// world target, raised by an offset in world y.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

class WorldToScreenPoint : public engine::Component {
public:
    WorldToScreenPoint() = default;
    WorldToScreenPoint(const WorldToScreenPoint& other)
        : engine::Component(other),
          target(other.target),
          yOffset(other.yOffset),
          canvasRect(other.canvasRect),
          markerRect(other.markerRect),
          cam(other.cam) {}

    engine::Ref<engine::Object> target;
    float yOffset = 1.5f;  // world units
    engine::Ref<engine::RectTransform> canvasRect;
    engine::Ref<engine::RectTransform> markerRect;
    // The camera that sees the target; the main camera when unset.
    engine::Ref<engine::Camera> cam;

    void OnUpdate() override;
    // Places the marker now; nothing without the target, both rectangles and a camera.
    void Place();
};
