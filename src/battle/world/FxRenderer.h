// FxRenderer: the effects that stay on a monster while a condition lasts (stun, poison), its
// frozen tint and its death and burning effects.
#pragma once

#include "battle/world/GD/DamagableData.h"
#include "battle/world/MonEntityBase.h"

class FxRenderer : public MonEntityBase {
public:
    FxRenderer() = default;
    FxRenderer(const FxRenderer& other) : MonEntityBase(other) {}

    // The effect of a hit type: death and burning have one, the others none (nothing until the
    // effects are built).
    virtual void ShowFx(GD::FxType /*type*/) {}
    // The stun effect over the monster's head, on or off (nothing until the effects are built).
    virtual void ToggleStun(bool /*isOn*/) {}
    // The frozen tint of the skeleton, on or off (nothing until the effects are built).
    virtual void ToggleFrozen(bool /*isOn*/) {}
};
