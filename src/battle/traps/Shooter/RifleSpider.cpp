// RifleSpider: the aimed single-shot cycle (idle, attack, forced idle) and the head's aim.
#include "battle/traps/Shooter/RifleSpider.h"

#include "battle/traps/Gun/GunFire.h"
#include "battle/traps/Shooter/RifleSpiderBullet.h"
#include "battle/traps/Shooter/ShotKit.h"
#include "battle/traps/TargetChecker.h"
#include "battle/traps/TrapActionCounter.h"
#include "battle/world/Monster.h"
#include "engine/core/Object.h"
#include "foundation/LogEx.h"

using TrapAI::State;
using TrapAI::StateMachine;

void RifleSpider::Activate(const TrapData& trapData, glm::vec3 pos) {
    Trap::Activate(trapData, pos);
    // Drops the target of an earlier activation, so idle cannot attack it before CheckTarget has
    // looked at the zone.
    target = nullptr;
    if (TrapActionCounter* counter = action.Get()) counter->SetFull();
    if (TrapAI::TrapAIEntity* brain = ai.Get()) brain->Transition(State::idle, true);
}

// The state runs before the target is refreshed, so idle's update and the head's aim work with the
// target found at the end of the previous frame.
void RifleSpider::Process() {
    Trap::Process();
    CheckTarget();
}

void RifleSpider::SetAIState() {
    TrapAI::TrapAIEntity* brain = ai.Get();
    if (brain == nullptr || brain->isSet()) return;
    brain->AddState(StateMachine::New(
        State::idle, [this] { ShotKit::PlayAnim(*this, State::idle, true); },
        [this] {
            TrapActionCounter* counter = action.Get();
            if (counter == nullptr) return;
            // Charging goes on without a target, so a spider that has waited long enough attacks
            // as soon as one is found.
            counter->Charge();
            if (!IsAttackable()) return;
            ai->Transition(State::attack, true);
            // Emptied once the attack is under way; the next charge starts only back in idle, so
            // the attack animation adds to the time between shots.
            counter->SetEmpty();
        },
        nullptr));
    brain->AddState(StateMachine::New(
        State::attack,
        [this] {
            ShotKit::PlayAnim(*this, State::attack, false, [this] {
                // Checked because Fire may already have gone back to idle for lack of a target, or
                // a stun may have interrupted the attack.
                if (ShotKit::IsIn(*this, State::attack)) ai->Transition(State::idle, true);
            });
            // The head is turned once, on entering attack, and does not follow the target during
            // the animation.
            RotateHead();
        },
        nullptr, nullptr));
    brain->AddState(StateMachine::New(
        State::stun,
        [this] {
            ShotKit::PlayAnim(*this, State::stun, true);
            if (TrapActionCounter* counter = action.Get()) counter->SetEmpty();
        },
        nullptr, nullptr));
    brain->AddState(StateMachine::New(State::die, nullptr, nullptr, nullptr));
}

// Without a sensor the target is cleared rather than kept, which stops further attacks.
void RifleSpider::CheckTarget() {
    const TargetChecker* sensor = targetChecker.Get();
    const glm::vec3 here = position();
    target = sensor != nullptr ? sensor->GetNearest(glm::vec2(here.x, here.y)) : nullptr;
}

// IsActivating is asked as well as null, because a unit can still exist after it has stopped being
// a valid target.
bool RifleSpider::IsAttackable() const {
    const TrapActionCounter* counter = action.Get();
    const Unit* aim = target.Get();
    return counter != nullptr && counter->isReady() && aim != nullptr && aim->IsActivating();
}

void RifleSpider::Fire() {
    if (!ShotKit::IsIn(*this, State::attack)) return;
    // Uses the current target, which may have changed since the attack began, so the shot can go
    // to another monster than the one the head turned to.
    Unit* aim = target.Get();
    if (aim == nullptr || !aim->IsActivating()) {
        // The counter was emptied when the attack began, so giving up here still means a full
        // recharge before the next try.
        ai->Transition(State::idle, false);
        return;
    }
    Bullet* shot = ShotKit::Shoot(*this, aim, fireTrf.Get(), 0, Bullet::Dir::left);
    if (shot == nullptr) return;
    // The slow exists only on RifleSpiderBullet; any other projectile keeps flying without it
    // after the error is logged.
    auto* rifle = dynamic_cast<RifleSpiderBullet*>(shot);
    if (rifle == nullptr) {
        LogEx::E(Log::Battle, "RifleSpider {0}: its projectile {1} cannot slow", data.trapId, shot->id());
        return;
    }
    const Tables::Trap::Data* row = data.tblTrap();
    rifle->SetData(data.Get(STAT::Slow), row != nullptr ? row->bulletOpt1 : 0.0f);
}

void RifleSpider::RotateHead() {
    const Unit* aim = target.Get();
    engine::Object* head = headTrf.Get();
    if (aim == nullptr || head == nullptr || !aim->IsActivating()) return;
    LookAtTarget(*head);
}

void RifleSpider::LookAtTarget(engine::Object& part) {
    const Unit* aim = target.Get();
    if (aim == nullptr) return;
    // Measured from the part's own position, not the trap's foot, so the head points correctly
    // from where it sits. An angle of 30 towards the target gives a rotation of 120.
    const float angle = GunFire::DirectionAngle(part.Tf().Position(), aim->position());
    part.Tf().SetRotation(GunFire::AboutDepth(angle + 90.0f));
}
