// FlameThrower: the charge, the facing check, the flame's timed stop and its burning ticks.
#include "battle/traps/Area/FlameThrower.h"

#include <string>

#include "app/pools/PoolFactory.h"
#include "battle/traps/Area/AreaKit.h"
#include "battle/traps/Skill/Skill.h"
#include "battle/traps/TargetChecker.h"
#include "battle/traps/TrapActionCounter.h"
#include "battle/world/Monster.h"
#include "engine/core/Object.h"
#include "engine/routine/TimedCalls.h"

using TrapAI::State;
using TrapAI::StateMachine;

void FlameThrower::Activate(const TrapData& trapData, glm::vec3 pos) {
    Trap::Activate(trapData, pos);
    // Starts charged, so the first monster in front is fired at without a wait.
    if (TrapActionCounter* counter = action.Get()) counter->SetFull();
    if (TrapAI::TrapAIEntity* brain = ai.Get()) brain->Transition(State::idle, true);
}

void FlameThrower::DeActivate() {
    // The flame hangs under the stage's effect holder and not under the trap, so it would burn on
    // if only the trap went away.
    FireStop();
    Trap::DeActivate();
}

// The trap circles between idle, which charges and looks for a target, and attack, which plays its
// animation once. The flame itself starts in OnFire, and the timed StopFire leads back to idle.
// Charging happens only in idle's update, so the time spent burning does not count towards the
// next shot.
void FlameThrower::SetAIState() {
    AreaKit::RegisterStates(*this,
                            {StateMachine::New(
                                 State::idle, [this] { AreaKit::PlayStateAnim(*this, State::idle, true); },
                                 [this] {
                                     // Charged before the check, so the step that fills the
                                     // counter can already fire.
                                     if (TrapActionCounter* counter = action.Get()) counter->Charge();
                                     Action();
                                 },
                                 nullptr),
                             StateMachine::New(
                                 State::attack,
                                 [this] {
                                     // Emptied on entering attack, so a full charge has to pass in
                                     // idle before the next one.
                                     if (TrapActionCounter* counter = action.Get()) counter->SetEmpty();
                                     AreaKit::PlayStateAnim(*this, State::attack, false);
                                 },
                                 nullptr, nullptr),
                             StateMachine::New(
                                 State::stun,
                                 [this] {
                                     AreaKit::PlayStateAnim(*this, State::stun, true);
                                     if (TrapActionCounter* counter = action.Get()) counter->SetEmpty();
                                     // Besides putting out the flame, this cancels the pending
                                     // StopFire, which would otherwise pull the trap out of its
                                     // stun into idle.
                                     FireStop();
                                 },
                                 nullptr, nullptr),
                             // A pending stop would bring the trap back to idle, and the ticks would burn on,
                             // after the stage has ended.
                             StateMachine::New(
                                 State::die, [this] { FireStop(); }, nullptr, nullptr)});
}

void FlameThrower::Action() {
    const TrapActionCounter* counter = action.Get();
    const TargetChecker* zone = targetChecker.Get();
    // An uncharged trap leaves before the zone is searched.
    if (counter == nullptr || zone == nullptr || !counter->isReady()) return;
    const glm::vec3 at = position();
    if (zone->HasTargetOnRightDirection(glm::vec2(at.x, at.y), isFacingRight)) Fire();
}

void FlameThrower::Fire() {
    if (TrapAI::TrapAIEntity* brain = ai.Get()) brain->Transition(State::attack, false);
}

void FlameThrower::OnFire() {
    // A repeated call thus replaces the running flame and its timers instead of adding a second
    // set.
    FireStop();
    const Tables::Trap::Data* row = data.tblTrap();
    // Without a row the duration would be 0, and both the stop's delay and the division in
    // _dmgPerSec depend on it.
    if (row == nullptr) return;
    // Scheduled before the skill is made, so the trap returns to idle even when the pool gives no
    // flame.
    engine::TimedCalls::Invoke(*this, kStopFire, &FlameThrower::StopFire, _duration());

    const std::string prefab = row->GetSkillPrefab();
    if (Skill* made = PoolFactory::GenerateSkill<Skill>(prefab, AreaKit::EffectHolder())) {
        Skill::Data record = Skill::Data::New(row->skillId)
                                 .Set(_dmgPerSec(), _duration(), 0.0f, _tick(), 0.0f)
                                 .Set(this, nullptr);
        made->Init(record);
        // Without a nozzle the flame starts at the trap's own position.
        const engine::Object* nozzle = flameHolder.Get();
        made->Activate(nozzle != nullptr ? nozzle->Tf().Position() : position());
        made->Flip(!isFacingRight);
        flame = made;
    }
    // The first tick comes without delay. Ticks are scheduled whether or not a flame was made,
    // since the trap deals the damage and the flame only shows it.
    engine::TimedCalls::InvokeRepeating(*this, kOnHitByTick, &FlameThrower::OnHitByTick, 0.0f, _tick());
}

void FlameThrower::StopFire() {
    FireStop();
    if (TrapAI::TrapAIEntity* brain = ai.Get()) brain->Transition(State::idle, false);
}

// Unlike StopFire this leaves the AI's state alone, so stun, die and DeActivate can use it without
// sending the trap back to idle.
void FlameThrower::FireStop() {
    engine::TimedCalls::Cancel(*this, kStopFire);
    ClearFlame();
}

void FlameThrower::ClearFlame() {
    if (Skill* running = flame.Get()) running->Recycle();
    // Once recycled, the skill may serve another trap, so the ref is dropped to keep a later call
    // from recycling it again.
    flame = nullptr;
    engine::TimedCalls::Cancel(*this, kOnHitByTick);
}

void FlameThrower::OnHitByTick() {
    TargetChecker* zone = targetChecker.Get();
    if (zone == nullptr) return;
    // Each tick deals its share of the whole. With damage 60, a duration of 3 s and a tick of 0.5
    // s, that is 20 per second and 10 per tick, so six ticks deal the 60.
    const float damage = _dmgPerSec() * _tick();
    // A monster still listed in the zone but no longer active is passed over.
    zone->ForEachToCopyLists([this, damage](Monster* monster) {
        if (monster->IsActivating())
            monster->TakeDamage(AreaKit::ZoneHit(*this, damage, GD::FxType::burning));
    });
}

// The trap's damage covers one whole burn, so it is spread over the duration. The row has to give
// a duration above 0.
float FlameThrower::_dmgPerSec() const {
    return data.damage() / _duration();
}

// The row's skill_opt1 holds the seconds of one burn, used for the stop's delay and for the damage
// rate.
float FlameThrower::_duration() const {
    const Tables::Trap::Data* row = data.tblTrap();
    return row != nullptr ? row->skill_opt1 : 0.0f;
}

// The row's skill_opt2 holds the seconds between two ticks. A shorter tick hits more often for
// less and leaves the damage per second unchanged.
float FlameThrower::_tick() const {
    const Tables::Trap::Data* row = data.tblTrap();
    return row != nullptr ? row->skill_opt2 : 0.0f;
}
