// BottomBlade: its states (a sweep every 1 / AtkSpd seconds of game time in idle) and the sweep.
#include "battle/traps/Blade/BottomBlade.h"

#include "battle/traps/Blade/BladeHits.h"
#include "battle/traps/TargetChecker.h"
#include "battle/traps/TrapActionCounter.h"
#include "battle/traps/TrapRenderEntity.h"
#include "battle/world/Monster.h"

using TrapAI::State;
using TrapAI::StateMachine;

// Runs a trap that charges while idle and sweeps its zone whenever the counter is ready. Activate
// clears the halted flag and fills the counter, so a reused trap starts afresh and its first sweep
// needs no charging. The die state sets that flag, and idle's update checks it and the stage's end
// before doing anything. Burst deals the hits and sends each effect through PlayActionFx, which a
// derived class can override.
void BottomBlade::Activate(const TrapData& trapData, glm::vec3 pos) {
    _halted = false;
    Trap::Activate(trapData, pos);
    if (TrapActionCounter* counter = action.Get()) counter->SetFull();
    if (TrapAI::TrapAIEntity* brain = ai.Get()) brain->Transition(State::idle, true);
}

void BottomBlade::SetAIState() {
    TrapAI::TrapAIEntity* brain = ai.Get();
    // The states are added once; a later call finds them set and leaves them alone.
    if (brain == nullptr || brain->isSet()) return;
    brain->AddState(StateMachine::New(
        State::idle,
        [this] {
            if (TrapRenderEntity* drawing = render.Get())
                drawing->PlayAnim(BladeHits::Anim(*this, &Tables::TrapAnimData::idle), true);
        },
        [this] {
            TrapActionCounter* counter = action.Get();
            if (counter == nullptr || BladeHits::IsStageOver(_halted)) return;
            counter->Charge();
            if (!counter->isReady()) return;
            Burst();
            // An empty zone uses up the charge as well, which keeps the sweeps at an even pace.
            counter->SetEmpty();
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
    // The flag stays up until the next Activate, so even a return to idle would not start the
    // sweeps again.
    brain->AddState(StateMachine::New(
        State::die, [this] { _halted = true; }, nullptr, nullptr));
}

void BottomBlade::Burst() {
    TargetChecker* sensor = targetChecker.Get();
    if (sensor == nullptr) return;
    const Tables::Trap::Data* row = data.tblTrap();
    // Without a row the id is empty: the hits still land, only without an effect.
    const std::string fxId = row != nullptr ? row->actionFx : std::string();
    sensor->ForEachToCopyLists([this, &fxId](Monster* monster) {
        if (!BladeHits::IsHittable(*this, monster)) return;
        const glm::vec3 from = BladeHits::BodyPosition(*this);
        const glm::vec3 to = BladeHits::BodyPosition(*monster);
        const glm::vec3 towards = to - from;
        // At 3 units the factor is 0.6 / 3 = 0.2 and the effect shows 0.6 from the blade; at 0.4
        // it shows on the monster's body. A distance of zero takes that second branch too, so
        // nothing is divided by zero.
        const float distance = glm::length(towards);
        // The effect never passes the monster's body.
        const glm::vec3 at = distance > kFxReach ? from + towards * (kFxReach / distance) : to;
        monster->TakeDamage(BladeHits::MeleeHit(*this, GD::FxType::none));
        PlayActionFx(fxId, at, kFxScale);
    });
}

void BottomBlade::PlayActionFx(const std::string& fxId, glm::vec3 pos, float scale) {
    BladeHits::PlayFx(fxId, pos, scale);
}
