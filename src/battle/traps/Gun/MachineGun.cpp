// MachineGun: the burst cycle (idle, attack animations one per shot, idle) and the head's aim.
#include "battle/traps/Gun/MachineGun.h"

#include "battle/traps/Gun/GunFire.h"
#include "battle/traps/TargetChecker.h"
#include "battle/traps/TrapActionCounter.h"
#include "battle/world/Monster.h"
#include "engine/core/Object.h"

using TrapAI::State;
using TrapAI::StateMachine;

// Fires bursts at the nearest sensed monster, driven by the trap's states. Idle refills the shots
// and charges the counter, then hands over to attack once the counter is ready and the target is
// activating. Attack turns the head and starts a chain of animations: each hit event fires through
// the shared gun code, each animation end takes one shot off and either starts the next or returns
// to idle. The target is looked up again after the state has run, so shots within one burst can go
// to different monsters.
int32_t MachineGun::maxBulletCount() const {
    const Tables::Trap::Data* row = data.tblTrap();
    return row != nullptr ? static_cast<int32_t>(row->bulletOpt1) : 0;
}

void MachineGun::Activate(const TrapData& trapData, glm::vec3 pos) {
    Trap::Activate(trapData, pos);
    // The reference of an earlier use is dropped, so idle can't attack before CheckTarget has
    // found a monster.
    target = nullptr;
    if (TrapActionCounter* counter = action.Get()) counter->SetFull();
    if (TrapAI::TrapAIEntity* brain = ai.Get()) brain->Transition(State::idle, true);
}

void MachineGun::Process() {
    Trap::Process();
    CheckTarget();
}

void MachineGun::SetAIState() {
    TrapAI::TrapAIEntity* brain = ai.Get();
    if (brain == nullptr || brain->isSet()) return;
    brain->AddState(StateMachine::New(
        State::idle,
        [this] {
            Reload();
            PlayAnim(State::idle, true);
        },
        [this] {
            TrapActionCounter* counter = action.Get();
            if (counter == nullptr) return;
            counter->Charge();
            if (!IsAttackable()) return;
            ai->Transition(State::attack, false);
            // Emptied as the burst starts; since only idle charges it, the full wait follows the
            // burst.
            counter->SetEmpty();
        },
        nullptr));
    brain->AddState(StateMachine::New(
        State::attack,
        [this] {
            // The only place that turns the head: it keeps this angle for the whole burst, even if
            // the target moves or changes.
            RotateHead();
            Shoot();
        },
        nullptr, nullptr));
    brain->AddState(StateMachine::New(
        State::stun,
        [this] {
            PlayAnim(State::stun, true);
            if (TrapActionCounter* counter = action.Get()) counter->SetEmpty();
        },
        nullptr, nullptr));
    brain->AddState(StateMachine::New(State::die, nullptr, nullptr, nullptr));
}

void MachineGun::Merge() {
    Trap::Merge();
    // With 1 shot left and a new count of 5, the burst goes on with 5.
    Reload();
}

void MachineGun::CheckTarget() {
    const TargetChecker* sensor = targetChecker.Get();
    const glm::vec3 here = position();
    target = sensor != nullptr ? sensor->GetNearest(glm::vec2(here.x, here.y)) : nullptr;
}

bool MachineGun::IsAttackable() const {
    const TrapActionCounter* counter = action.Get();
    const Unit* aim = target.Get();
    return counter != nullptr && counter->isReady() && aim != nullptr && aim->IsActivating();
}

void MachineGun::Shoot() {
    if (_curBullet <= 0) {
        ai->Transition(State::idle, false);
        return;
    }
    PlayAnim(State::attack, false, [this] { OnShotEnd(); });
}

void MachineGun::OnShotEnd() {
    if (!IsAttacking()) return;
    --_curBullet;
    if (_curBullet <= 0)
        ai->Transition(State::idle, false);
    else
        Shoot();
}

void MachineGun::Fire() {
    if (!IsAttacking()) return;
    Unit* aim = target.Get();
    if (aim == nullptr || !aim->IsActivating()) {
        // Losing the target ends the burst and drops its remaining shots. The state is then no
        // longer attack, so the end of the running animation counts nothing.
        ai->Transition(State::idle, false);
        return;
    }
    GunFire::Shoot(*this, aim, fireTrf.Get(), 0);
}

void MachineGun::RotateHead() {
    const Unit* aim = target.Get();
    engine::Object* head = headTrf.Get();
    if (aim == nullptr || head == nullptr || !aim->IsActivating()) return;
    const float angle = GunFire::DirectionAngle(head->Tf().Position(), GunFire::AimPoint(*aim));
    // The barrel rests pointing down, at -90 degrees. A target straight below gives -90 + 90 = 0,
    // no turn; one to the right gives 0 + 90 = 90, which swings the barrel to +x.
    head->Tf().SetRotation(GunFire::AboutDepth(angle + 90.0f));
}

void MachineGun::PlayAnim(State state, bool isLoop, TrapRenderEntity::Action onComplete) {
    if (TrapRenderEntity* drawing = render.Get())
        drawing->PlayAnim(GunFire::AnimName(*this, state), isLoop, std::move(onComplete));
}

bool MachineGun::IsAttacking() const {
    const TrapAI::TrapAIEntity* brain = ai.Get();
    return brain != nullptr && brain->curState == State::attack;
}
