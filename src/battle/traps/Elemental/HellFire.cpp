// HellFire: the charge, the flame's timed stop and its burning ticks.
#include "battle/traps/Elemental/HellFire.h"

#include <string>

#include "app/pools/PoolFactory.h"
#include "battle/traps/Area/AreaKit.h"
#include "battle/traps/Blade/BladeHits.h"
#include "battle/traps/Elemental/ElementalKit.h"
#include "battle/traps/Skill/Skill.h"
#include "battle/traps/TargetChecker.h"
#include "battle/traps/TrapActionCounter.h"
#include "battle/world/Monster.h"
#include "engine/core/Object.h"
#include "engine/routine/TimedCalls.h"

using TrapAI::State;
using TrapAI::StateMachine;

// Runs a trap that charges while idle, goes into attack once the counter is ready and a target is
// present, and starts burning at the attack's hit event. OnFire sets up two named timed calls:
// OnHitByTick deals the damage, and StopFire brings the trap back to idle, where charging resumes.
// The flame skill is the visible part, kept in a ref so that it can be recycled. Deactivation,
// stun and die go through FireStop, which ends both timers and the flame. Activate fills the
// counter before entering idle, so the first shot needs no charging time.
void HellFire::Activate(const TrapData& trapData, glm::vec3 pos) {
    Trap::Activate(trapData, pos);
    if (TrapActionCounter* counter = action.Get()) counter->SetFull();
    if (TrapAI::TrapAIEntity* brain = ai.Get()) brain->Transition(State::idle, true);
}

// The timers and the flame end before the base runs, so no burn or return to idle can reach a trap
// that has left play.
void HellFire::DeActivate() {
    FireStop();
    Trap::DeActivate();
}

void HellFire::SetAIState() {
    AreaKit::RegisterStates(*this,
                            {StateMachine::New(
                                 State::idle, [this] { AreaKit::PlayStateAnim(*this, State::idle, true); },
                                 [this] {
                                     // Charging comes before the check, so the update that fills
                                     // the counter can also fire.
                                     if (TrapActionCounter* counter = action.Get()) counter->Charge();
                                     Action();
                                 },
                                 nullptr),
                             StateMachine::New(
                                 State::attack,
                                 [this] {
                                     AreaKit::PlayStateAnim(*this, State::attack, false);
                                     // The animation has no end callback here: StopFire leads back
                                     // to idle once the flame's time is up, so recharging waits
                                     // for that.
                                     if (TrapActionCounter* counter = action.Get()) counter->SetEmpty();
                                 },
                                 nullptr, nullptr),
                             StateMachine::New(
                                 State::stun,
                                 [this] {
                                     AreaKit::PlayStateAnim(*this, State::idle, true);
                                     if (TrapActionCounter* counter = action.Get()) counter->SetEmpty();
                                     FireStop();
                                 },
                                 nullptr, nullptr),
                             // A pending stop would bring the trap back to idle, and the ticks would burn on,
                             // after the stage has ended.
                             StateMachine::New(
                                 State::die, [this] { FireStop(); }, nullptr, nullptr)});
}

void HellFire::Action() {
    const TrapActionCounter* counter = action.Get();
    if (counter == nullptr || !counter->isReady() || !BladeHits::HasTarget(*this)) return;
    Fire();
}

void HellFire::Fire() {
    if (TrapAI::TrapAIEntity* brain = ai.Get()) brain->Transition(State::attack, false);
}

void HellFire::attack_hit_01() {
    if (!IsActivating() || ElementalKit::IsOver(*this)) return;
    OnFire();
}

void HellFire::OnFire() {
    // Ends an earlier flame and its timers first, so at most one flame and one series of ticks run
    // for this trap.
    FireStop();
    const Tables::Trap::Data* row = data.tblTrap();
    if (row == nullptr) return;
    // Scheduled before the flame is made, so the trap still returns to idle when the pool gives no
    // skill.
    engine::TimedCalls::Invoke(*this, kStopFire, &HellFire::StopFire, duration());

    const std::string prefab = row->GetSkillPrefab();
    if (Skill* made = PoolFactory::GenerateSkill<Skill>(prefab, AreaKit::EffectHolder())) {
        Skill::Data record = Skill::Data::New(row->skillId)
                                 .Set(dmgPerSec(), duration(), 0.0f, tick(), 0.0f)
                                 .Set(this, nullptr);
        made->Init(record);
        const engine::Object* nozzle = flameHolder.Get();
        made->Activate(nozzle != nullptr ? nozzle->Tf().Position() : position());
        flame = made;
    }
    // Outside the check on the skill: the zone burns even when there is no flame to show.
    engine::TimedCalls::InvokeRepeating(*this, kOnHitByTick, &HellFire::OnHitByTick, 0.0f, tick());
}

void HellFire::StopFire() {
    FireStop();
    // Once the battle is over the trap stays where the end left it.
    if (ElementalKit::IsOver(*this)) return;
    if (TrapAI::TrapAIEntity* brain = ai.Get()) brain->Transition(State::idle, false);
}

void HellFire::FireStop() {
    engine::TimedCalls::Cancel(*this, kStopFire);
    ClearFlame();
}

void HellFire::ClearFlame() {
    if (Skill* running = flame.Get()) running->Recycle();
    flame = nullptr;
    engine::TimedCalls::Cancel(*this, kOnHitByTick);
}

void HellFire::OnHitByTick() {
    // The stage ended without stopping the trap: the flame goes out here.
    if (ElementalKit::IsOver(*this)) {
        FireStop();
        return;
    }
    TargetChecker* zone = targetChecker.Get();
    if (zone == nullptr) return;
    // With damage 60, a flame of 3 seconds and a tick of 0.5, dmgPerSec gives 20 and one burn
    // deals 10.
    const float damage = dmgPerSec() * tick();
    zone->ForEachToCopyLists([this, damage](Monster* monster) {
        if (monster->IsActivating())
            monster->TakeDamage(ElementalKit::MeleeHit(damage, Owner(), GD::FxType::burning));
    });
}

float HellFire::duration() const {
    const Tables::Trap::Data* row = data.tblTrap();
    return row != nullptr ? row->skill_opt1 : 0.0f;
}

float HellFire::tick() const {
    const Tables::Trap::Data* row = data.tblTrap();
    return row != nullptr ? row->skill_opt2 : 0.0f;
}

float HellFire::dmgPerSec() const {
    return data.damage() / duration();
}
