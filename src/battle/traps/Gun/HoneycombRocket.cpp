// HoneycombRocket: the burst cycle of bees at random targets.
#include "battle/traps/Gun/HoneycombRocket.h"

#include "battle/traps/Gun/GunFire.h"
#include "battle/traps/TargetChecker.h"
#include "battle/traps/TrapActionCounter.h"
#include "battle/world/Monster.h"
#include "engine/core/Object.h"

using TrapAI::State;
using TrapAI::StateMachine;

// Sends out bees in bursts through a small state machine. Idle refills the burst and charges the
// counter; once the counter is ready and the drawn target is activating, attack plays one
// animation per bee and then returns to idle. The hit event of an animation fires the bee, while
// the animation's end counts it down, so a bee that finds no target still uses up its place. The
// target is drawn after the state has run, so idle decides on the draw of the frame before.
int32_t HoneycombRocket::maxBulletCount() const {
    const Tables::Trap::Data* row = data.tblTrap();
    return row != nullptr ? static_cast<int32_t>(row->bulletOpt1) : 0;
}

void HoneycombRocket::Activate(const TrapData& trapData, glm::vec3 pos) {
    Trap::Activate(trapData, pos);
    target = nullptr;
    // A full counter spares the first burst its charging time; only a target is still needed.
    if (TrapActionCounter* counter = action.Get()) counter->SetFull();
    if (TrapAI::TrapAIEntity* brain = ai.Get()) brain->Transition(State::idle, true);
}

void HoneycombRocket::Process() {
    Trap::Process();
    CheckTarget();
}

void HoneycombRocket::SetAIState() {
    TrapAI::TrapAIEntity* brain = ai.Get();
    // A brain that already has its states is left alone, so a repeated call doesn't add them
    // twice.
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
            if (!IsAttackPossible()) return;
            ai->Transition(State::attack, false);
            // Charging happens only in idle's update, so the wait for the next burst starts after
            // this one ends.
            counter->SetEmpty();
        },
        nullptr));
    brain->AddState(StateMachine::New(
        State::attack, [this] { Shoot(); }, nullptr, nullptr));
    brain->AddState(StateMachine::New(
        State::stun,
        [this] {
            PlayAnim(State::stun, true);
            if (TrapActionCounter* counter = action.Get()) counter->SetEmpty();
        },
        nullptr, nullptr));
    brain->AddState(StateMachine::New(State::die, nullptr, nullptr, nullptr));
}

void HoneycombRocket::CheckTarget() {
    const TargetChecker* sensor = targetChecker.Get();
    target = sensor != nullptr ? sensor->GetRandom() : nullptr;
}

bool HoneycombRocket::IsAttackPossible() const {
    const TrapActionCounter* counter = action.Get();
    const Unit* aim = target.Get();
    return counter != nullptr && counter->isReady() && aim != nullptr && aim->IsActivating();
}

void HoneycombRocket::Shoot() {
    // Also met at the start of a burst when the row is missing or bulletOpt1 is below 1: 0.9 is
    // cut to 0.
    if (_curBullet <= 0) {
        ai->Transition(State::idle, false);
        return;
    }
    PlayAnim(State::attack, false, [this] { OnShotEnd(); });
}

void HoneycombRocket::OnShotEnd() {
    if (!IsAttacking()) return;
    // With 3 bees the count goes 2, 1, 0: the first two ends start another animation, the third
    // goes to idle.
    --_curBullet;
    if (_curBullet <= 0)
        ai->Transition(State::idle, false);
    else
        Shoot();
}

void HoneycombRocket::Fire() {
    if (!IsAttacking()) return;
    Unit* aim = target.Get();
    if (aim == nullptr || !aim->IsActivating()) return;
    GunFire::Shoot(*this, aim, fireTrf.Get(), data.mgLv);
}

void HoneycombRocket::PlayAnim(State state, bool isLoop, TrapRenderEntity::Action onComplete) {
    if (TrapRenderEntity* drawing = render.Get())
        drawing->PlayAnim(GunFire::AnimName(*this, state), isLoop, std::move(onComplete));
}

bool HoneycombRocket::IsAttacking() const {
    const TrapAI::TrapAIEntity* brain = ai.Get();
    return brain != nullptr && brain->curState == State::attack;
}
