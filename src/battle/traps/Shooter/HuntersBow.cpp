// HuntersBow: the shot cycle (idle, attack, reload, stop, idle) and the arrow it looses.
#include "battle/traps/Shooter/HuntersBow.h"

#include "battle/traps/Shooter/HuntersBowBullet.h"
#include "battle/traps/Shooter/ShotKit.h"
#include "battle/traps/TargetChecker.h"
#include "battle/traps/TrapActionCounter.h"
#include "engine/core/Object.h"
#include "foundation/LogEx.h"

using TrapAI::State;
using TrapAI::StateMachine;

// The full counter lets the bow shoot as soon as a monster stands ahead, without a first recharge.
void HuntersBow::Activate(const TrapData& trapData, glm::vec3 pos) {
    Trap::Activate(trapData, pos);
    if (TrapAI::TrapAIEntity* brain = ai.Get()) brain->Transition(State::idle, true);
    if (TrapActionCounter* counter = action.Get()) counter->SetFull();
}

void HuntersBow::SetAIState() {
    TrapAI::TrapAIEntity* brain = ai.Get();
    // Guards against adding the states a second time to a brain that already has them.
    if (brain == nullptr || brain->isSet()) return;
    brain->AddState(StateMachine::New(
        State::idle, [this] { ShotKit::PlayAnim(*this, State::idle, true); },
        [this] {
            // After a normal cycle the counter is already full here; this charging matters when
            // idle is entered with an empty one, as a stun leaves it.
            if (TrapActionCounter* counter = action.Get()) counter->Charge();
            TryAction();
        },
        nullptr));
    brain->AddState(StateMachine::New(
        State::attack,
        [this] {
            ShotKit::PlayAnim(*this, State::attack, false, [this] {
                // The state is checked because the animation's end may be reported after a stun or
                // die has taken over.
                if (ShotKit::IsIn(*this, State::attack)) ai->Transition(State::reload, false);
            });
        },
        nullptr, nullptr));
    brain->AddState(StateMachine::New(
        State::reload, nullptr,
        [this] {
            // The recharge proper: Action emptied the counter when the attack began, and nothing
            // charges it during the attack, so reload lasts the counter's full duration. Without a
            // counter the bow stays here.
            TrapActionCounter* counter = action.Get();
            if (counter == nullptr) return;
            counter->Charge();
            if (counter->isReady()) ai->Transition(State::stop, false);
        },
        nullptr));
    brain->AddState(StateMachine::New(
        State::stop,
        [this] {
            // The draw animation plays after the recharge and adds its own length to the time
            // between shots; idle follows only at its end.
            ShotKit::PlayAnim(*this, State::stop, false, [this] {
                if (ShotKit::IsIn(*this, State::stop)) ai->Transition(State::idle, false);
            });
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

// A monster in the zone but behind the bow does not trigger it, and the full counter is kept until
// one stands on the facing side.
void HuntersBow::TryAction() {
    const TrapActionCounter* counter = action.Get();
    const TargetChecker* sensor = targetChecker.Get();
    if (counter == nullptr || sensor == nullptr || !counter->isReady()) return;
    const glm::vec3 here = position();
    if (sensor->HasTargetOnRightDirection(glm::vec2(here.x, here.y), isFacingRight)) Action();
}

// Emptying the counter here, rather than at the hit event, means that an attack interrupted before
// its arrow still costs the charge.
void HuntersBow::Action() {
    ai->Transition(State::attack, false);
    if (TrapActionCounter* counter = action.Get()) counter->SetEmpty();
}

// The arrow leaves on the animation's hit event, and only if the bow is still in attack by then.
void HuntersBow::Fire() {
    if (!ShotKit::IsIn(*this, State::attack)) return;
    Bullet* shot = ShotKit::Shoot(*this, nullptr, trfFire.Get(), data.mgLv, ShotKit::Ahead(*this));
    if (shot == nullptr) return;
    // Only a HuntersBowBullet takes the knockback. Another projectile type has already been shot
    // at this point and flies on without it, with an error logged.
    auto* arrow = dynamic_cast<HuntersBowBullet*>(shot);
    if (arrow == nullptr) {
        LogEx::E(Log::Battle, "HuntersBow {0}: its projectile {1} cannot knock back", data.trapId,
                 shot->id());
        return;
    }
    // Set after Shoot because SetData reads the arrow's direction and level, which the shot must
    // have received first. Without a row the knockback lasts 0 seconds.
    const Tables::Trap::Data* row = data.tblTrap();
    arrow->SetData(data.Get(STAT::Knockback), row != nullptr ? row->skill_opt1 : 0.0f);
}
