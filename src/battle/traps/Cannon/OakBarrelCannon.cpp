// OakBarrelCannon: the shot cycle (idle until a monster is on screen, attack with one barrel at
// the hit event, stop while the counter recharges).
#include "battle/traps/Cannon/OakBarrelCannon.h"

#include <utility>

#include "battle/traps/Cannon/CannonSight.h"
#include "battle/traps/Gun/GunFire.h"
#include "battle/traps/TrapActionCounter.h"

using TrapAI::State;
using TrapAI::StateMachine;

// The base activation runs first, then the leftovers of an earlier use are cleared. _halted is set
// by the die state and reset only here, so without this line a reactivated cannon would never
// shoot again. The full counter lets the first shot go off as soon as a monster is on screen.
void OakBarrelCannon::Activate(const TrapData& trapData, glm::vec3 pos) {
    Trap::Activate(trapData, pos);
    _target = nullptr;
    _halted = false;
    if (TrapAI::TrapAIEntity* brain = ai.Get()) brain->Transition(State::idle, true);
    if (TrapActionCounter* counter = action.Get()) counter->SetFull();
}

void OakBarrelCannon::SetAIState() {
    TrapAI::TrapAIEntity* brain = ai.Get();
    // States are added once; a later call finds the brain already set and leaves it alone.
    if (brain == nullptr || brain->isSet()) return;
    brain->AddState(StateMachine::New(
        State::idle, [this] { PlayAnim(State::idle, true); },
        [this] {
            // Idle charges too, because a stun empties the counter and has no update step of its
            // own to refill it.
            if (TrapActionCounter* counter = action.Get()) counter->Charge();
            TryAction();
        },
        nullptr));
    // No update step here: nothing charges during the attack, and the animation's completion leads
    // on to stop through OnAttackEnd.
    brain->AddState(StateMachine::New(
        State::attack, [this] { PlayAnim(State::attack, false, [this] { OnAttackEnd(); }); }, nullptr,
        nullptr));
    brain->AddState(StateMachine::New(
        State::stop, [this] { PlayAnim(State::stop, false); },
        [this] {
            TrapActionCounter* counter = action.Get();
            if (counter == nullptr) return;
            counter->Charge();
            // The counter is already full on this way into idle, so the next shot waits only for a
            // monster.
            if (counter->isReady()) ai->Transition(State::idle, false);
        },
        nullptr));
    brain->AddState(StateMachine::New(
        State::stun,
        [this] {
            PlayAnim(State::stun, true);
            if (TrapActionCounter* counter = action.Get()) counter->SetEmpty();
        },
        nullptr, nullptr));
    // The stage's end: nothing may shoot or recharge into a new shot after the stars are counted.
    brain->AddState(StateMachine::New(
        State::die, [this] { _halted = true; }, nullptr, nullptr));
}

void OakBarrelCannon::TryAction() {
    const TrapActionCounter* counter = action.Get();
    // The cheap tests come first, so the stage is searched for monsters only when a shot could
    // really be made.
    if (counter == nullptr || !counter->isReady() || IsBattleOver()) return;
    if (CannonSight::IsMonsterOnScreen()) Action();
}

void OakBarrelCannon::Action() {
    ai->Transition(State::attack, false);
    // The charge is spent when the attack starts, not when the barrel leaves. If Fire then finds
    // no monster, the cannon still has to recharge in stop.
    if (TrapActionCounter* counter = action.Get()) counter->SetEmpty();
}

void OakBarrelCannon::Fire() {
    // An attack animation cut short by the stage's end may still reach its event.
    const TrapAI::TrapAIEntity* brain = ai.Get();
    if (brain == nullptr || brain->curState != State::attack || IsBattleOver()) return;
    // The target is drawn at the hit event, since the monster seen by TryAction may be gone by
    // now.
    _target = CannonSight::RandomMonsterOnScreen();
    Unit* aim = _target.Get();
    if (aim == nullptr || !aim->IsActivating()) return;
    GunFire::Shoot(*this, aim, trfFire.Get(), data.mgLv);
}

bool OakBarrelCannon::IsBattleOver() const {
    return _halted || CannonSight::IsStageEnded();
}

void OakBarrelCannon::OnAttackEnd() {
    const TrapAI::TrapAIEntity* brain = ai.Get();
    // A completion that arrives after a stun has taken over must not pull the cannon out of it
    // into stop.
    if (brain == nullptr || brain->curState != State::attack || IsBattleOver()) return;
    ai->Transition(State::stop, false);
}

void OakBarrelCannon::PlayAnim(State state, bool isLoop, TrapRenderEntity::Action onComplete) {
    if (TrapRenderEntity* drawing = render.Get())
        drawing->PlayAnim(GunFire::AnimName(*this, state), isLoop, std::move(onComplete));
}
