// UICutoutMask: a full-screen dim image that paints only outside a hole rectangle.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace UI {

// The cut-out look is set up once, when the image is created (or when the hole changes), and then
// reused by every draw.
class UICutoutMask : public engine::Image {
public:
    // The rectangle left undimmed; by default the parent's.
    engine::Ref<engine::RectTransform> hole;

    void SetHole(engine::RectTransform* rect);
    void OnCreate() override;
};

}  // namespace UI
