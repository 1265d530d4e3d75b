// UIColorEffect: tints the UI graphic on its object toward an effect colour; the colour factor
// says how far (0: the graphic's own colour, 1: the effect colour). Tweens drive the factor.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Color.h"

class UIColorEffect : public engine::Component {
public:
    engine::Color effectColor = engine::Color::White();

    float colorFactor() const { return colorFactor_; }
    // Clamped to 0..1; the graphic shows the blend at once.
    void SetColorFactor(float factor);
    // The graphic's colour without the effect: taken from the graphic when the effect first
    // applies, and what it gets back when the effect is disabled.
    const engine::Color& baseColor() const { return baseColor_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply();

    float colorFactor_ = 0.0f;
    engine::Color baseColor_ = engine::Color::White();
    bool hasBase_ = false;
};
