// FxRenderer: the effects that stay on a monster while a condition lasts (stun, poison), its
// frozen tint and its death and burning effects.
#pragma once

#include <string>

#include "app/effects/ParticleFx.h"
#include "battle/world/GD/DamagableData.h"
#include "battle/world/MonEntityBase.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"

class FxRenderer : public MonEntityBase {
public:
    // The skeleton colour while frozen, (120, 172, 255, 255) on the 0-255 scale.
    static engine::Color FrozenColor() { return engine::Color::FromRgba8(120, 172, 255, 255); }

    engine::Ref<ParticleFx> fxStun;   // the stun effect held over the head, or none
    engine::Ref<ParticleFx> fxVenom;  // the poison effect held over the head, or none

    FxRenderer() = default;
    FxRenderer(const FxRenderer& other) : MonEntityBase(other) {}

    void Activate() override {}
    // Recycles the held stun effect (the poison effect goes with its buff).
    void DeActivate() override;

    // The effect of a hit type: death and burning have one, the others none.
    virtual void ShowFx(GD::FxType type);
    // On: a held stun effect is recycled and a new one of the row's stunFx is shown over the
    // head, scaled by fxSize and following it. Off: the held one is recycled.
    virtual void ToggleStun(bool isOn);
    // The same with the row's poisionFx.
    virtual void ToggleVenom(bool isOn);
    // The frozen colour at once, or white.
    virtual void ToggleFrozen(bool isOn);

    // At the body, scaled by fxSize; the burning effect also follows the body.
    void ShowDeathFx();
    void ShowBurnFx();

private:
    void ToggleHeld(engine::Ref<ParticleFx>& held, const std::string* fxId, bool isOn);
    // The pooled effect of the id at the anchor, scaled by the row's fxSize; null when the id is
    // empty or the effect cannot be made (logged by the pool).
    ParticleFx* ShowAt(const std::string& fxId, engine::Object* anchor, bool follow) const;
};
