// Guillotine: its states (sense, wait 0.5 s, drop, reload, lift) and the drop's hit.
#include "battle/traps/Blade/Guillotine.h"

#include "battle/traps/Blade/BladeHits.h"
#include "battle/traps/TargetChecker.h"
#include "battle/traps/TrapActionCounter.h"
#include "battle/traps/TrapRenderEntity.h"
#include "battle/world/GTimer.h"
#include "battle/world/Monster.h"

using TrapAI::State;
using TrapAI::StateMachine;

// Takes a dropping blade through idle, attackWait, attack, reload, stop and back to idle. Idle
// waits for a ready counter and an activating monster, attackWait counts out a delay, and the
// attack animation triggers the hit through attack_hit_01. Reload then charges the counter before
// stop leads back to idle. Timed steps move on from update callbacks and animated ones through
// OnAnimEnd; both check Over first, which stays true from the die state until the next Activate.
bool Guillotine::Over() const {
    return BladeHits::IsStageOver(_halted);
}

void Guillotine::Activate(const TrapData& trapData, glm::vec3 pos) {
    _halted = false;
    attackDelayTick = 0.0f;
    Trap::Activate(trapData, pos);
    if (TrapActionCounter* counter = action.Get()) counter->SetFull();
    if (TrapAI::TrapAIEntity* brain = ai.Get()) brain->Transition(State::idle, true);
}

void Guillotine::SetAIState() {
    TrapAI::TrapAIEntity* brain = ai.Get();
    if (brain == nullptr || brain->isSet()) return;
    const auto play = [this](std::string Tables::TrapAnimData::*name, bool loop, State from, State next) {
        TrapRenderEntity* drawing = render.Get();
        if (drawing == nullptr) return;
        // None marks an animation that leads nowhere, such as the idle and stun loops, so no end
        // callback is attached.
        if (next == State::None) {
            drawing->PlayAnim(BladeHits::Anim(*this, name), loop);
            return;
        }
        // The callback holds a reference and not this, because the animation may end after the
        // blade is gone; Get then gives null and nothing happens.
        engine::Ref<Guillotine> self(this);
        drawing->PlayAnim(BladeHits::Anim(*this, name), loop, [self, from, next] {
            if (Guillotine* blade = self.Get()) blade->OnAnimEnd(from, next);
        });
    };
    brain->AddState(StateMachine::New(
        State::idle, [play] { play(&Tables::TrapAnimData::idle, true, State::idle, State::None); },
        [this] {
            TrapActionCounter* counter = action.Get();
            if (counter == nullptr || Over()) return;
            // After a stun the counter is empty and idle is where it waits: it fills again here
            // (in the normal round it comes back full from reload).
            if (!counter->isReady()) counter->Charge();
            TryAction();
        },
        nullptr));
    // The time is cleared on entry, since a stun can break off a wait halfway and the next one
    // must run its full length.
    brain->AddState(StateMachine::New(
        State::attackWait, [this] { attackDelayTick = 0.0f; },
        [this] {
            if (Over()) return;
            // With a delay of 0.5 and frames of 0.2 the sum goes 0.2, 0.4, 0.6, so the third
            // update starts the attack.
            attackDelayTick += GTimer::dt();
            if (attackDelayTick < attackDelay) return;
            attackDelayTick = 0.0f;
            if (TrapAI::TrapAIEntity* machine = ai.Get()) machine->Transition(State::attack, false);
        },
        nullptr));
    brain->AddState(StateMachine::New(
        State::attack, [play] { play(&Tables::TrapAnimData::attack, false, State::attack, State::reload); },
        nullptr, nullptr));
    brain->AddState(StateMachine::New(
        State::reload, nullptr,
        [this] {
            TrapActionCounter* counter = action.Get();
            if (counter == nullptr || Over()) return;
            // TryAction emptied the counter when the attack was decided, so the whole charge is
            // waited out here, before the stop animation.
            counter->Charge();
            if (counter->isReady()) {
                if (TrapAI::TrapAIEntity* machine = ai.Get()) machine->Transition(State::stop, false);
            }
        },
        nullptr));
    brain->AddState(StateMachine::New(
        State::stop, [play] { play(&Tables::TrapAnimData::stop, false, State::stop, State::idle); }, nullptr,
        nullptr));
    brain->AddState(StateMachine::New(
        State::stun,
        [this, play] {
            play(&Tables::TrapAnimData::stun, true, State::stun, State::None);
            if (TrapActionCounter* counter = action.Get()) counter->SetEmpty();
        },
        nullptr, nullptr));
    brain->AddState(StateMachine::New(
        State::die, [this] { _halted = true; }, nullptr, nullptr));
}

void Guillotine::OnAnimEnd(State from, State next) {
    TrapAI::TrapAIEntity* brain = ai.Get();
    // The state is compared because an end can arrive late: if a stun interrupts the attack,
    // curState is stun while from is attack, and moving to reload would cut the stun short.
    if (brain == nullptr || brain->curState != from || Over() || isRecycled) return;
    brain->Transition(next, false);
}

void Guillotine::TryAction() {
    TrapActionCounter* counter = action.Get();
    TrapAI::TrapAIEntity* brain = ai.Get();
    // With no monster in reach the counter stays full, so idle keeps asking and strikes as soon as
    // one is there.
    if (counter == nullptr || brain == nullptr || !counter->isReady() || !BladeHits::HasTarget(*this)) return;
    brain->Transition(State::attackWait, false);
    counter->SetEmpty();
}

void Guillotine::attack_hit_01() {
    // The event comes from the animation, which may still be running after the trap has died or
    // been switched off.
    if (Over() || !IsActivating()) return;
    OnBurst();
}

void Guillotine::OnBurst() {
    TargetChecker* sensor = targetChecker.Get();
    if (sensor == nullptr) return;
    const Tables::Trap::Data* row = data.tblTrap();
    const std::string fxId = row != nullptr ? row->actionFx : std::string();
    sensor->ForEachToCopyLists([this, &fxId](Monster* monster) {
        if (!BladeHits::IsHittable(*this, monster)) return;
        // The effect is placed before the damage, so it shows where the monster stood when it was
        // struck, whatever the hit does to it.
        BurstFx(fxId, BladeHits::BodyPosition(*monster));
        monster->TakeDamage(BladeHits::MeleeHit(*this, GD::FxType::normal));
    });
}

void Guillotine::BurstFx(const std::string& fxId, glm::vec3 pos) {
    BladeHits::PlayFx(fxId, pos, 1.0f);
}
