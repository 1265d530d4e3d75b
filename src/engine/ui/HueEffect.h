// HueEffect: turns the hue of a UI graphic's picture by some degrees (a recoloured variant of the
// same art), on while the component is enabled.
#pragma once

#include "engine/ui/UiEffect.h"

namespace engine {

class HueEffect : public UiEffect {
public:
    float Hue() const { return hue_; }
    void SetHue(float degrees) { hue_ = degrees; }
    void Modify(const Graphic& graphic, GraphicDrawContext& context) const override;

private:
    float hue_ = 0.0f;
};

}  // namespace engine
