// Buff::DmgTr: the curse's damage routine.
#include "battle/world/Buff/DmgTr.h"

#include <algorithm>
#include <string>

#include "battle/world/GD/DamagableData.h"
#include "foundation/Actor.h"

namespace Buff {

// Hurts the buff's target again and again while the buff is active. Activate looks up the target's
// damage intake and starts the routine, which waits, hits and repeats; DeActivate stops it and
// forgets the intake.
void DmgTr::Activate() {
    BuffBase::Activate();
    const Actor* target = data.target.Get();
    const engine::Object* object = target != nullptr ? target->Owner() : nullptr;
    dmgable = object != nullptr ? object->GetComponent<GD::IDamagable>() : nullptr;
    _dmgableComponent = dynamic_cast<engine::Component*>(dmgable);
    // A second Activate would otherwise leave two routines running and double the damage.
    if (dmgCo.IsRunning()) StopRoutine(dmgCo);
    dmgCo = StartRoutine(DamageCo());
}

void DmgTr::DeActivate() {
    if (dmgCo.IsRunning()) StopRoutine(dmgCo);
    dmgable = nullptr;
    _dmgableComponent = nullptr;
    BuffBase::DeActivate();
}

GD::IDamagable* DmgTr::Intake() const {
    // The interface pointer cannot tell that its object is gone, so the Ref to the same component
    // is asked first.
    return _dmgableComponent.Get() != nullptr ? dmgable : nullptr;
}

engine::Routine DmgTr::DamageCo() {
    while (true) {
        // Wait and damage are scaled alike, which keeps the rate: tick 1 and power 40 with a
        // _divTick of 0.5 give 20 every 0.5 s.
        const float wait = std::max(data.tick * _divTick, 0.0f);
        co_await engine::wait::Seconds(wait);
        GD::IDamagable* intake = Intake();
        if (!isActivated || IsRemoved() || intake == nullptr) co_return;
        const Actor* user = data.user.Get();
        intake->TakeDamage(GD::DamagableData::New(
            data.power * _divTick, user != nullptr ? user->Owner() : nullptr, GD::FxType::none,
            GD::DmgType::userSkill, GD::RangeType::melee, std::string()));
        // The hit may have killed the carrier, whose treasure then took the curse back.
        if (!isActivated || IsRemoved()) co_return;
    }
}

}  // namespace Buff
