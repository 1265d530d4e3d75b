// Buff::DmgTr: the treasure curse of the user skills on the treasure's carrier. The carrier
// loses `power` hit points every `tick` seconds of game time, in ten equal parts, the first a
// tenth of `tick` after the curse starts. The carried treasure removes it when its carrier dies.
#pragma once

#include "battle/world/Buff/BuffBase.h"
#include "battle/world/GD/IDamagable.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace Buff {

class DmgTr : public BuffBase {
public:
    engine::Routine dmgCo;
    GD::IDamagable* dmgable = nullptr;  // found on the target's object at each activation
    float _divTick = 0.1f;              // the share of a tick (and of power) per hit

    DmgTr() = default;
    DmgTr(const DmgTr& other) : BuffBase(other) {}

    // isActivated, the target's damage intake found, the damage routine (re)started.
    void Activate() override;
    // The routine stopped, isActivated cleared.
    void DeActivate() override;

private:
    engine::Routine DamageCo();
    // The intake while its component lives; null after it was destroyed.
    GD::IDamagable* Intake() const;

    engine::Ref<engine::Component> _dmgableComponent;  // the component behind dmgable
};

}  // namespace Buff
