// The colour blend of a UI graphic.
#include "ui/behaviour/UIColorEffect.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

// Blends a graphic's colour from a remembered base toward the effect colour. While the component
// is inactive the factor is just stored, and enabling applies it.
void UIColorEffect::SetColorFactor(float factor) {
    colorFactor_ = std::clamp(factor, 0.0f, 1.0f);
    if (IsActiveAndEnabled()) Apply();
}

void UIColorEffect::OnEnable() {
    Apply();
}

void UIColorEffect::OnDisable() {
    engine::Graphic* graphic = Owner()->GetComponent<engine::Graphic>();
    if (graphic != nullptr && hasBase_) graphic->SetColor(baseColor_);
}

void UIColorEffect::Apply() {
    engine::Graphic* graphic = Owner()->GetComponent<engine::Graphic>();
    if (graphic == nullptr) return;
    // Taken once: a later read would return the already tinted colour, and the tint would build up
    // with each call.
    if (!hasBase_) {
        baseColor_ = graphic->GetColor();
        hasBase_ = true;
    }
    // Base red 0.2, effect red 1.0 and factor 0.5 give 0.2 + 0.8 * 0.5 = 0.6.
    const float f = colorFactor_;
    // The alpha stays the graphic's own: faders and fills own it.
    graphic->SetColor({baseColor_.r + (effectColor.r - baseColor_.r) * f,
                       baseColor_.g + (effectColor.g - baseColor_.g) * f,
                       baseColor_.b + (effectColor.b - baseColor_.b) * f, graphic->GetColor().a});
}
