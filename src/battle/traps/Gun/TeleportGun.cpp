// TeleportGun: the single-shot cycle (idle, one attack animation, forced idle), the head's aim and
// the muzzle flash.
#include "battle/traps/Gun/TeleportGun.h"

#include <cmath>

#include "battle/traps/Gun/GunFire.h"
#include "battle/traps/Gun/TeleportGunBullet.h"
#include "battle/traps/TargetChecker.h"
#include "battle/traps/TrapActionCounter.h"
#include "battle/world/Monster.h"
#include "engine/core/Object.h"
#include "foundation/LogEx.h"

using TrapAI::State;
using TrapAI::StateMachine;

// Fires one shot per charge at the nearest sensed monster and gives that shot its chance to
// teleport. Idle charges the counter and moves to attack when the counter is ready and the target
// is activating; attack plays a single animation and aims the head. The animation's hit event
// launches the shot and the muzzle flash, and its end forces idle again. Both callbacks first
// check that the trap is still attacking, because the state can change while the animation plays.
void TeleportGun::Activate(const TrapData& trapData, glm::vec3 pos) {
    Trap::Activate(trapData, pos);
    target = nullptr;
    if (TrapActionCounter* counter = action.Get()) counter->SetFull();
    if (TrapAI::TrapAIEntity* brain = ai.Get()) brain->Transition(State::idle, true);
}

void TeleportGun::Process() {
    Trap::Process();
    CheckTarget();
}

void TeleportGun::SetAIState() {
    TrapAI::TrapAIEntity* brain = ai.Get();
    // The states are added once; a later call finds them set and leaves them.
    if (brain == nullptr || brain->isSet()) return;
    brain->AddState(StateMachine::New(
        State::idle, [this] { PlayAnim(State::idle, true); },
        [this] {
            TrapActionCounter* counter = action.Get();
            if (counter == nullptr) return;
            counter->Charge();
            if (!IsAttackable()) return;
            ai->Transition(State::attack, true);
            // The charge is spent on entering attack, so it is gone even if the target is lost
            // before the hit event.
            counter->SetEmpty();
        },
        nullptr));
    brain->AddState(StateMachine::New(
        State::attack,
        [this] {
            PlayAnim(State::attack, false, [this] {
                // Fire may already have gone back to idle, or the trap may be in die or stun;
                // forcing idle then would restart or undo that state.
                if (IsAttacking()) ai->Transition(State::idle, true);
            });
            RotateHead();
        },
        nullptr, nullptr));
    brain->AddState(StateMachine::New(
        State::stun,
        [this] {
            PlayAnim(State::stun, true);
            // A stun costs the charge gathered so far: the next attack needs a full one.
            if (TrapActionCounter* counter = action.Get()) counter->SetEmpty();
        },
        nullptr, nullptr));
    brain->AddState(StateMachine::New(State::die, nullptr, nullptr, nullptr));
}

void TeleportGun::CheckTarget() {
    const TargetChecker* sensor = targetChecker.Get();
    const glm::vec3 here = position();
    target = sensor != nullptr ? sensor->GetNearest(glm::vec2(here.x, here.y)) : nullptr;
}

bool TeleportGun::IsAttackable() const {
    const TrapActionCounter* counter = action.Get();
    const Unit* aim = target.Get();
    return counter != nullptr && counter->isReady() && aim != nullptr && aim->IsActivating();
}

void TeleportGun::Fire() {
    if (!IsAttacking()) return;
    Unit* aim = target.Get();
    if (aim == nullptr || !aim->IsActivating()) {
        // No shot and no flash without an activating target; the trap goes back to idle without
        // waiting for the animation's end.
        ai->Transition(State::idle, false);
        return;
    }
    Bullet* shot = GunFire::Shoot(*this, aim, fireTrf.Get(), 0);
    if (shot != nullptr) {
        // Shots come from a pool, so the chance is written on each one, as 0 when the row is
        // missing; otherwise a reused shot could keep the chance of an earlier flight. The
        // fraction is cut: 12.7 becomes 12 percent.
        const Tables::Trap::Data* row = data.tblTrap();
        if (auto* teleport = dynamic_cast<TeleportGunBullet*>(shot))
            teleport->_transportRatio =
                row != nullptr ? static_cast<int32_t>(std::trunc(row->bulletOpt1)) : 0;
        else
            LogEx::E(Log::Battle, "TeleportGun {0}: its projectile {1} cannot teleport", data.trapId,
                     shot->id());
    }
    MuzzleFx();
}

void TeleportGun::MuzzleFx() {
    const Tables::Trap::Data* row = data.tblTrap();
    const engine::Object* muzzle = fireTrf.Get();
    const Unit* aim = target.Get();
    if (row == nullptr || muzzle == nullptr || aim == nullptr) return;
    const glm::vec3 at = muzzle->Tf().Position();
    // The effect stays unturned for a target straight above, 90 - 90 = 0; a target to the right
    // gives -90.
    GunFire::PlayFx(row->actionFx, at, GunFire::DirectionAngle(at, GunFire::AimPoint(*aim)) - 90.0f);
}

void TeleportGun::RotateHead() {
    const Unit* aim = target.Get();
    engine::Object* head = headTrf.Get();
    if (aim == nullptr || head == nullptr || !aim->IsActivating()) return;
    // This barrel rests along +x, so the direction is used as it is: a target straight below turns
    // the head by -90.
    head->Tf().SetRotation(
        GunFire::AboutDepth(GunFire::DirectionAngle(head->Tf().Position(), GunFire::AimPoint(*aim))));
}

void TeleportGun::PlayAnim(State state, bool isLoop, TrapRenderEntity::Action onComplete) {
    if (TrapRenderEntity* drawing = render.Get())
        drawing->PlayAnim(GunFire::AnimName(*this, state), isLoop, std::move(onComplete));
}

bool TeleportGun::IsAttacking() const {
    const TrapAI::TrapAIEntity* brain = ai.Get();
    return brain != nullptr && brain->curState == State::attack;
}
