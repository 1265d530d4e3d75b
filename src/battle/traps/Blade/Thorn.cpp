// Thorn: its states (a stab on entry, cool-down in stop) and the stab over the strike box.
#include "battle/traps/Blade/Thorn.h"

#include <vector>

#include "battle/traps/AffectAreaBurster.h"
#include "battle/traps/Blade/BladeHits.h"
#include "battle/traps/TargetChecker.h"
#include "battle/traps/TrapActionCounter.h"
#include "battle/traps/TrapRenderEntity.h"
#include "battle/world/Monster.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"

using TrapAI::State;
using TrapAI::StateMachine;

// Runs a spike trap as a state machine around one action counter. Activation fills the counter,
// forces idle and has the sensor report monsters; a report, or idle's own scan once the counter is
// full, starts the attack. Entering the attack empties the counter and plays an animation whose
// hit event deals the damage and whose end leads to the cool-down, where the counter refills
// before idle returns. The halted flag set by the die state is shared by these steps through Over,
// and they do nothing once that reports true.
bool Thorn::Over() const {
    return BladeHits::IsStageOver(_halted);
}

void Thorn::Activate(const TrapData& trapData, glm::vec3 pos) {
    // Cleared before the base and the forced idle run, so a reused thorn does not carry the die
    // state of its last activation into them.
    _halted = false;
    Trap::Activate(trapData, pos);
    if (TrapActionCounter* counter = action.Get()) counter->SetFull();
    if (TrapAI::TrapAIEntity* brain = ai.Get()) brain->Transition(State::idle, true);
    if (TargetChecker* sensor = targetChecker.Get())
        sensor->Activate([this](Monster* monster) { OnSwitch(monster); }, nullptr);
}

void Thorn::SetAIState() {
    TrapAI::TrapAIEntity* brain = ai.Get();
    // States are added once; a later call on a brain that is already set leaves them as they are.
    if (brain == nullptr || brain->isSet()) return;
    brain->AddState(StateMachine::New(
        State::idle,
        [this] {
            if (TrapRenderEntity* drawing = render.Get())
                drawing->PlayAnim(BladeHits::Anim(*this, &Tables::TrapAnimData::idle), true);
        },
        [this] {
            TrapActionCounter* counter = action.Get();
            if (counter == nullptr || Over()) return;
            // A stun empties the counter and lets go into idle: it fills again here, so monsters
            // already standing in the zone are stabbed again once it is full.
            if (!counter->isReady()) {
                counter->Charge();
                return;
            }
            // Covers monsters that entered during the attack or cool-down, whose entry OnSwitch
            // ignored because the state was not idle.
            CheckOnPushing();
        },
        nullptr));
    brain->AddState(StateMachine::New(
        State::attack,
        [this] {
            if (TrapActionCounter* counter = action.Get()) counter->SetEmpty();
            if (TrapRenderEntity* drawing = render.Get()) {
                // The animation's end arrives later, so the callback holds a Ref and tests it
                // instead of relying on a bare this.
                engine::Ref<Thorn> self(this);
                drawing->PlayAnim(BladeHits::Anim(*this, &Tables::TrapAnimData::attack), false, [self] {
                    if (Thorn* thorn = self.Get()) thorn->OnAttackEnd();
                });
            }
        },
        nullptr, nullptr));
    brain->AddState(StateMachine::New(
        State::stop,
        [this] {
            TrapActionCounter* counter = action.Get();
            // The clip is fitted to the counter's duration, so the drawing lasts as long as the
            // cool-down it shows.
            if (TrapRenderEntity* drawing = render.Get())
                drawing->PlayAnimInTime(BladeHits::Anim(*this, &Tables::TrapAnimData::stop),
                                        counter != nullptr ? counter->GetDuration() : 0.0f);
        },
        [this] {
            TrapActionCounter* counter = action.Get();
            if (counter == nullptr || Over()) return;
            counter->Charge();
            if (counter->isReady()) {
                if (TrapAI::TrapAIEntity* brain = ai.Get()) brain->Transition(State::idle, false);
            }
        },
        nullptr));
    brain->AddState(StateMachine::New(
        State::stun,
        [this] {
            if (TrapRenderEntity* drawing = render.Get())
                drawing->PlayAnim(BladeHits::Anim(*this, &Tables::TrapAnimData::stun), true);
            if (TrapActionCounter* counter = action.Get()) counter->SetEmpty();
        },
        nullptr, nullptr));
    brain->AddState(StateMachine::New(
        State::die, [this] { _halted = true; }, nullptr, nullptr));
}

void Thorn::OnSwitch(Monster* /*monster*/) {
    TrapAI::TrapAIEntity* brain = ai.Get();
    if (brain == nullptr || Over() || data.Get(STAT::Hp) <= 0.0f) return;
    // Only idle leads to an attack, so several monsters entering together start one stab.
    if (brain->curState == State::idle) brain->Transition(State::attack, false);
}

void Thorn::CheckOnPushing() {
    TargetChecker* sensor = targetChecker.Get();
    if (sensor == nullptr) return;
    // One activating monster is enough, since OnSwitch does not use which one it gets; the scan
    // stops there.
    for (auto it = sensor->targets.rbegin(); it != sensor->targets.rend(); ++it) {
        if (Monster* monster = it->Get(); monster != nullptr && monster->IsActivating()) {
            OnSwitch(monster);
            return;
        }
    }
}

void Thorn::attack_hit_01() {
    if (Over() || !IsActivating()) return;
    AffectAreaBurster* burster = affectAreaBurster.Get();
    std::vector<engine::Collider*>* hits = burster != nullptr ? burster->Burst() : nullptr;
    if (hits == nullptr) return;
    // A hit may end a monster and change the overlaps: walk a copy.
    const std::vector<engine::Collider*> overlapping = *hits;
    for (engine::Collider* collider : overlapping) {
        engine::Object* object = collider != nullptr ? collider->Owner() : nullptr;
        Monster* monster = object != nullptr ? object->GetComponent<Monster>() : nullptr;
        // Tested per collider just before its hit, so a monster that an earlier hit in this loop
        // made unhittable is skipped.
        if (!BladeHits::IsHittable(*this, monster)) continue;
        monster->TakeDamage(BladeHits::MeleeHit(*this, GD::FxType::none));
    }
}

void Thorn::OnAttackEnd() {
    TrapAI::TrapAIEntity* brain = ai.Get();
    // The end of an attack that a stun, the stage end or a recycle cut short is not an end.
    if (brain == nullptr || brain->curState != State::attack || Over() || isRecycled) return;
    if (!CheckRecycle()) brain->Transition(State::stop, false);
}
