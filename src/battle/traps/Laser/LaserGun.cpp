// LaserGun: the charge, the beam's time with its retargeting, and the head's aim.
#include "battle/traps/Laser/LaserGun.h"

#include <algorithm>
#include <string>

#include "app/pools/PoolFactory.h"
#include "battle/traps/Area/AreaKit.h"
#include "battle/traps/Gun/GunFire.h"
#include "battle/traps/Laser/Laser.h"
#include "battle/traps/TargetChecker.h"
#include "battle/traps/TrapActionCounter.h"
#include "battle/traps/TrapKit.h"
#include "battle/world/GTimer.h"
#include "battle/world/Monster.h"
#include "battle/world/StageHolder.h"
#include "battle/world/StageMan.h"
#include "engine/core/Object.h"
#include "foundation/LogEx.h"

using TrapAI::State;
using TrapAI::StateMachine;

namespace {

engine::Object* SkillHolder() {
    return TrapKit::Holder(&StageHolder::skillHoler);
}

}  // namespace

// A missing row gives 0, so an attack entered without one ends at its first ProcessAttack.
float LaserGun::_duration() const {
    const Tables::Trap::Data* row = data.tblTrap();
    return row != nullptr ? row->skill_opt1 : 0.0f;
}

float LaserGun::_tick() const {
    const Tables::Trap::Data* row = data.tblTrap();
    return row != nullptr ? row->skill_opt2 : 0.0f;
}

float LaserGun::_damage() const {
    return data.damage();
}

// The target of an earlier use is dropped before the forced idle. The counter starts full, so the
// gun can fire on its first idle update if a monster is already in the zone.
void LaserGun::Activate(const TrapData& trapData, glm::vec3 pos) {
    Trap::Activate(trapData, pos);
    _target = nullptr;
    if (TrapActionCounter* counter = action.Get()) counter->SetFull();
    if (TrapAI::TrapAIEntity* brain = ai.Get()) brain->Transition(State::idle, true);
}

void LaserGun::DeActivate() {
    ClearLaser();
    _target = nullptr;
    Trap::DeActivate();
}

// Each state takes its callbacks in the order enter, update, leave. Idle leads to attack through
// Action, and attack leads back to idle through StopFire. Leaving attack clears the beam,
// whichever state comes next.
void LaserGun::SetAIState() {
    AreaKit::RegisterStates(
        *this, {StateMachine::New(
                    State::idle, [this] { AreaKit::PlayStateAnim(*this, State::idle, true); },
                    [this] {
                        // The order matters: Action reads both the counter and the target, so
                        // charging and searching first lets the gun fire in the same update in
                        // which it becomes ready.
                        if (TrapActionCounter* counter = action.Get()) counter->Charge();
                        _target = FindTarget();
                        Action();
                    },
                    nullptr),
                StateMachine::New(
                    State::attack,
                    [this] {
                        // The time counts from entering attack, not from the hit event that starts
                        // the beam, so the animation's lead-in is part of it. It also ends the
                        // attack when OnFire made no beam.
                        _curFireDuration = _duration();
                        AreaKit::PlayStateAnim(*this, State::attack, false);
                        // Emptied on entering attack, so the next shot needs a new charge, which
                        // only idle gives.
                        if (TrapActionCounter* counter = action.Get()) counter->SetEmpty();
                        RotateHead();
                    },
                    [this] { ProcessAttack(); }, [this] { ClearLaser(); }),
                StateMachine::New(
                    State::stun,
                    [this] {
                        ClearLaser();
                        AreaKit::PlayStateAnim(*this, State::stun, true);
                        if (TrapActionCounter* counter = action.Get()) counter->SetEmpty();
                    },
                    nullptr, nullptr),
                // The stage's end: a beam left running, or one fired by an attack animation still
                // playing, would hit on by its own repeating call after the stars were counted.
                StateMachine::New(
                    State::die,
                    [this] {
                        ClearLaser();
                        _target = nullptr;
                    },
                    nullptr, nullptr)});
}

// Runs on each attack update. The time is checked before the target, so a beam whose time is up is
// not sent to another monster first.
void LaserGun::ProcessAttack() {
    _curFireDuration -= GTimer::dt();
    if (_isDurationEnd()) {
        StopFire();
        return;
    }
    // Only a running beam looks for a new target here. Before the hit event there is none, and
    // OnFire checks the target itself.
    if (_laser.Get() != nullptr && IsTargetMissing()) {
        // Kept only to compare addresses with the new find; it may be null and is never
        // dereferenced.
        const Unit* lost = _target.Get();
        Unit* found = FindTarget();
        if (found == nullptr) {
            StopFire();
            return;
        }
        if (found == lost) LogEx::W(Log::Battle, kSameTargetWarning);
        _target = found;
        // The same beam goes on with its record, so its damage rate and tick stay, and
        // _curFireDuration is not refilled: a jump after 1 s of a 3 s attack leaves 2 s for the
        // next monster.
        if (Laser* beam = _laser.Get()) beam->TargetChange(dynamic_cast<Monster*>(found));
    }
    RotateHead();
}

// The search uses x and y only, measured from the gun's own position and not from its head or
// muzzle. A gun without a zone finds nothing.
Unit* LaserGun::FindTarget() const {
    const TargetChecker* zone = targetChecker.Get();
    if (zone == nullptr) return nullptr;
    const glm::vec3 here = position();
    return zone->GetNearest(glm::vec2(here.x, here.y));
}

void LaserGun::Action() {
    const TrapActionCounter* counter = action.Get();
    if (counter != nullptr && counter->isReady() && _target.Get() != nullptr) Fire();
}

void LaserGun::Fire() {
    // Not forced, unlike the transition in Activate.
    if (TrapAI::TrapAIEntity* brain = ai.Get()) brain->Transition(State::attack, false);
}

void LaserGun::OnFire() {
    const TrapAI::TrapAIEntity* brain = ai.Get();
    if (brain == nullptr || brain->curState != State::attack) return;
    // _laser holds one beam at a time: a second hit event in the same attack sends the first beam
    // back before making another, which would otherwise run on with nothing pointing to it.
    ClearLaser();
    Unit* aim = _target.Get();
    if (aim == nullptr || !aim->IsActivating()) return;
    const Tables::Trap::Data* row = data.tblTrap();
    if (row == nullptr) return;  // the table logs the missing row
    Skill* made = PoolFactory::GenerateSkill<Skill>(row->GetSkillPrefab(), SkillHolder());
    if (made == nullptr) return;  // logged by the pool
    auto* beam = dynamic_cast<Laser*>(made);
    if (beam == nullptr) {
        LogEx::E(Log::Battle, "Trap {0}: the skill template {1} is no laser", data.trapId,
                 row->GetSkillPrefab());
        // The skill has already been taken from the pool, so it must go back even though the gun
        // can't use it.
        made->Recycle();
        return;
    }
    // The damage is given per second and the tick separately: a trap damage of 30 over 3 s makes a
    // record of 10 per second. The gun and its target go in last, and Init reads the target and
    // the muzzle from them.
    Skill::Data record = Skill::Data::New(row->skillId)
                             .Set(_damage() / _duration(), _duration(), 0.0f, _tick(), 0.0f)
                             .SetLv(data.mgLv)
                             .Set(this, aim);
    beam->Init(record);
    const engine::Object* muzzle = fireTrf.Get();
    // Without a muzzle object the beam is placed at the gun's own position.
    beam->Activate(muzzle != nullptr ? muzzle->Tf().Position() : position());
    _laser = beam;
}

// Leaving attack calls ClearLaser again, which then finds no beam and does nothing.
void LaserGun::StopFire() {
    _target = nullptr;
    ClearLaser();
    if (TrapAI::TrapAIEntity* brain = ai.Get()) brain->Transition(State::idle, false);
}

// The reference is emptied before the beam is recycled, so a call that comes back here meanwhile
// finds null and can't recycle it twice.
void LaserGun::ClearLaser() {
    Laser* beam = _laser.Get();
    _laser = nullptr;
    if (beam != nullptr) beam->Recycle();
}

// A monster that is alive but has walked out of the zone counts as missing too, so being
// activating is not enough; it must still be in the zone's list.
bool LaserGun::IsTargetMissing() const {
    const Unit* aim = _target.Get();
    if (aim == nullptr || !aim->IsActivating()) return true;
    const TargetChecker* zone = targetChecker.Get();
    if (zone == nullptr) return true;
    return std::none_of(zone->targets.begin(), zone->targets.end(),
                        [aim](const engine::Ref<Monster>& entry) { return entry.Get() == aim; });
}

// Without an activating target the head keeps its last angle.
void LaserGun::RotateHead() {
    const Unit* aim = _target.Get();
    if (aim == nullptr || !aim->IsActivating()) return;
    LoodAtTarget(*aim->cTrf());
}

void LaserGun::LoodAtTarget(const engine::Transform& target) {
    engine::Object* head = headTrf.Get();
    if (head == nullptr) return;
    // The angle is measured from the head, not from the gun's root, because the head is the part
    // that turns and hangs below the root.
    const float angle = GunFire::DirectionAngle(head->Tf().Position(), target.Position());
    head->Tf().SetRotation(GunFire::AboutDepth(angle));
}
