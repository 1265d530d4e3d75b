// FlowerSoldier: the burst cycle (idle, attack and stop in turn, idle) and its shots.
#include "battle/traps/Shooter/FlowerSoldier.h"

#include <cmath>

#include "battle/traps/Shooter/ShotKit.h"
#include "battle/traps/TargetChecker.h"
#include "battle/traps/TrapActionCounter.h"
#include "engine/core/Object.h"

using TrapAI::State;
using TrapAI::StateMachine;

// The fraction is dropped, so 3.9 gives 3 shots.
int32_t FlowerSoldier::_bulletCount() const {
    const Tables::Trap::Data* row = data.tblTrap();
    return row != nullptr ? static_cast<int32_t>(std::trunc(row->bulletOpt1)) : 0;
}

// The base runs first because entering idle calls Reload, which reads the shot count from the
// trap's row.
void FlowerSoldier::Activate(const TrapData& trapData, glm::vec3 pos) {
    Trap::Activate(trapData, pos);
    if (TrapAI::TrapAIEntity* brain = ai.Get()) brain->Transition(State::idle, true);
    if (TrapActionCounter* counter = action.Get()) counter->SetFull();
}

void FlowerSoldier::SetAIState() {
    TrapAI::TrapAIEntity* brain = ai.Get();
    // The states are added once per brain; a repeated call leaves the existing set alone.
    if (brain == nullptr || brain->isSet()) return;
    brain->AddState(StateMachine::New(
        State::idle,
        [this] {
            // Each return to idle refills the burst, including one that was cut short.
            Reload();
            ShotKit::PlayAnim(*this, State::idle, true);
        },
        [this] {
            // Charging happens only in idle, so the recharge starts after the whole burst and one
            // full counter pays for all its shots.
            if (TrapActionCounter* counter = action.Get()) counter->Charge();
            CheckAction();
        },
        nullptr));
    brain->AddState(StateMachine::New(
        State::attack,
        [this] {
            ShotKit::PlayAnim(*this, State::attack, false, [this] {
                // The end of an animation counts only while still in attack; a stun in between
                // neither uses up a shot nor moves on to stop.
                if (!ShotKit::IsIn(*this, State::attack)) return;
                ai->Transition(State::stop, false);
                --curBullet;
            });
        },
        nullptr, nullptr));
    // The pause between two shots has no animation of its own.
    brain->AddState(StateMachine::New(
        State::stop, nullptr, [this] { ai->Transition(curBullet <= 0 ? State::idle : State::attack, false); },
        [this] { CheckRecycle(); }));
    brain->AddState(StateMachine::New(
        State::stun,
        [this] {
            ShotKit::PlayAnim(*this, State::stun, true);
            if (TrapActionCounter* counter = action.Get()) counter->SetEmpty();
        },
        nullptr, nullptr));
    brain->AddState(StateMachine::New(State::die, nullptr, nullptr, nullptr));
}

// Called from idle's update right after charging, so the burst can start in the same update that
// fills the counter.
void FlowerSoldier::CheckAction() {
    const TrapActionCounter* counter = action.Get();
    const TargetChecker* sensor = targetChecker.Get();
    if (counter == nullptr || sensor == nullptr || !counter->isReady()) return;
    const glm::vec3 here = position();
    if (sensor->HasTargetOnRightDirection(glm::vec2(here.x, here.y), isFacingRight)) Action();
}

void FlowerSoldier::Action() {
    ai->Transition(State::attack, false);
    if (TrapActionCounter* counter = action.Get()) counter->SetEmpty();
}

void FlowerSoldier::Fire() {
    // Ignores a hit event that arrives after the attack was interrupted, for instance by a stun.
    if (!ShotKit::IsIn(*this, State::attack)) return;
    ShotKit::Shoot(*this, nullptr, trfFire.Get(), 0, ShotKit::Ahead(*this));
}
