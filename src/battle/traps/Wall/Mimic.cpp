// Mimic: its states (idle, attack, chew, spit, stop, stun), the swallow and the spit.
#include "battle/traps/Wall/Mimic.h"

#include <memory>

#include "battle/traps/TargetChecker.h"
#include "battle/traps/TrapActionCounter.h"
#include "battle/traps/TrapRenderEntity.h"
#include "battle/world/Fsm/StateDatas.h"
#include "battle/world/GTimer.h"
#include "battle/world/Monster.h"
#include "engine/core/Object.h"
#include "foundation/LogEx.h"

using TrapAI::State;
using TrapAI::StateMachine;

namespace {

// The body transform is preferred and the unit's own position is the fallback. The conversion to
// vec2 drops z, so the sensor queries and the left or right test below work in the x, y plane
// only.
glm::vec2 BodyAt(const Unit& unit) {
    const engine::Transform* at = unit.body();
    return glm::vec2(at != nullptr ? at->Position() : unit.position());
}

}  // namespace

// Both users accept the 0 of a missing row: the chewing step ends at its first run, since 0 >= 0,
// and SpitOut takes the full share instead of dividing by zero.
float Mimic::_chewingDelay() const {
    const Tables::Trap::Data* row = data.tblTrap();
    return row != nullptr ? row->skill_opt1 : 0.0f;
}

// The counter starts full, so the first monster in the zone is attacked without waiting for a
// charge.
void Mimic::Activate(const TrapData& trapData, glm::vec3 pos) {
    Trap::Activate(trapData, pos);
    _chewingTime = 0.0f;
    if (TrapActionCounter* counter = action.Get()) counter->SetFull();
    Go(State::idle, true);
}

// The spit comes before the base, so a hidden monster is shown again while the mimic is still
// active. The check matters too: SpitOut on an empty mimic would log its warning for nothing.
void Mimic::DeActivate() {
    if (chewingMonster.Get() != nullptr) SpitOut();
    Trap::DeActivate();
}

bool Mimic::ReceiveMessage(std::string_view eventName) {
    if (eventName == "disgorge_act_01") {
        disgorge_act_01();
        return true;
    }
    return Trap::ReceiveMessage(eventName);
}

// Fills the state table once; a second call returns at isSet. The normal round is idle, attack,
// action_01 (chew), action_02 (spit), stop (cool-down) and idle again, and a miss goes from attack
// straight to stop. The states only start animations and count time: the swallow and the normal
// spit come from animation events, OnSwallow during attack and disgorge_act_01 during action_02.
// No transition set up here enters or leaves stun.
void Mimic::SetAIState() {
    TrapAI::TrapAIEntity* brain = ai.Get();
    if (brain == nullptr || brain->isSet()) return;
    auto add = [brain](State state, StateMachine::Action enter, StateMachine::Action process) {
        brain->AddState(StateMachine::New(state, std::move(enter), std::move(process), nullptr));
    };
    add(
        State::idle, [this] { Play(State::idle, true); },
        [this] {
            // Charged before the check, so a counter that fills up in this step can attack in the
            // same step.
            if (TrapActionCounter* counter = action.Get()) counter->Charge();
            CheckAction();
        });
    // The attack's end decides here between chewing and cooling down: a transition made inside
    // the chew's enter action would be overwritten by the one that entered it.
    add(
        State::attack,
        [this] {
            // The callback runs when the animation ends, and the mimic may be gone by then; the
            // Ref then gives null and nothing is done.
            engine::Ref<Mimic> self(this);
            Play(State::attack, false, [self] {
                if (Mimic* mimic = self.Get())
                    mimic->Go(mimic->chewingMonster.Get() != nullptr ? State::action_01 : State::stop, true);
            });
        },
        nullptr);
    add(
        State::action_01,
        [this] {
            if (chewingMonster.Get() == nullptr) return;  // its step sends it to stop
            Play(State::action_01, true);
            _chewingTime = 0.0f;
        },
        [this] {
            // The swallowed monster can vanish during the chew. There is nothing left to spit, so
            // action_02 is skipped.
            if (chewingMonster.Get() == nullptr) {
                Go(State::stop, true);
                return;
            }
            _chewingTime += GTimer::dt();
            const float delay = _chewingDelay();
            // The time is cut back to the delay so that the share in SpitOut is exactly 1: with a
            // delay of 3 and a time of 3.02, the damage would otherwise be a little over the full
            // bite.
            if (_chewingTime >= delay) {
                _chewingTime = delay;
                Go(State::action_02, false);
            }
        });
    add(
        State::action_02,
        [this] {
            engine::Ref<Mimic> self(this);
            Play(State::action_02, false, [self] {
                if (Mimic* mimic = self.Get()) mimic->Go(State::stop, false);
            });
            // Emptied as the spit begins, so the stop state that follows has to wait for a whole
            // new charge.
            if (TrapActionCounter* counter = action.Get()) counter->SetEmpty();
        },
        nullptr);
    add(
        State::stop,
        [this] {
            if (CheckRecycle()) return;
            TrapRenderEntity* drawing = render.Get();
            const TrapActionCounter* counter = action.Get();
            // The animation is given the counter's duration as its time, so it lasts as long as a
            // charge from empty is meant to.
            if (drawing != nullptr)
                drawing->PlayAnimInTime(AnimName(State::stop),
                                        counter != nullptr ? counter->GetDuration() : 0.0f);
        },
        [this] {
            // Without a counter the mimic stays in stop, as this step is the way back to idle.
            TrapActionCounter* counter = action.Get();
            if (counter == nullptr) return;
            counter->Charge();
            if (counter->isReady()) Go(State::idle, false);
        });
    add(
        State::stun,
        [this] {
            if (CheckRecycle()) return;
            SpitOut();
            Play(State::stun, true);
            if (TrapActionCounter* counter = action.Get()) counter->SetEmpty();
        },
        nullptr);
    add(State::die, nullptr, nullptr);
}

// Runs on each idle step. The nearest monster is only tested here, not remembered: LookTarget and
// later OnSwallow ask the sensor again, so the monster swallowed can be another one than the one
// that set off the attack.
void Mimic::CheckAction() {
    const TrapActionCounter* counter = action.Get();
    const TargetChecker* sensor = targetChecker.Get();
    if (counter == nullptr || sensor == nullptr || !counter->isReady()) return;
    if (sensor->GetNearest(BodyAt(*this)) == nullptr) return;
    LookTarget();
    Attack();
}

void Mimic::LookTarget() {
    const TargetChecker* sensor = targetChecker.Get();
    const Monster* nearest = sensor != nullptr ? sensor->GetNearest(BodyAt(*this)) : nullptr;
    if (nearest == nullptr) return;
    // Strictly greater: a monster at the same x counts as being on the left, so a mimic facing
    // right turns.
    const bool onRight = BodyAt(*nearest).x > BodyAt(*this).x;
    if (onRight != isFacingRight) Flip();
}

void Mimic::Attack() {
    Go(State::attack, false);
}

// Called at the hit moment of the attack animation. When the zone has emptied since the attack
// began, it returns before WornOut: a miss costs no use and leaves chewingMonster empty, which
// sends the attack's end to stop.
void Mimic::OnSwallow() {
    const TargetChecker* sensor = targetChecker.Get();
    Monster* nearest = sensor != nullptr ? sensor->GetNearest(BodyAt(*this)) : nullptr;
    if (nearest == nullptr) return;
    // Turned again because the nearest monster may have changed sides since the attack began.
    LookTarget();
    nearest->ChangeState(Fsm::State::Disappear, nullptr, true);
    chewingMonster = nearest;
    // The chew starts now: a stun before the chewing state begins spits with nothing chewed.
    _chewingTime = 0.0f;
    WornOut();
}

// Shared by the animation event, the stun and DeActivate. A call outside action_02 is only logged;
// the spit still goes ahead. The steps on the monster are ordered: show it, bring it out of
// Disappear, hurt it, then throw it if it survived.
void Mimic::SpitOut() {
    const TrapAI::TrapAIEntity* brain = ai.Get();
    if (brain == nullptr || brain->curState != State::action_02) LogEx::W(Log::Battle, kSpitWarning);
    if (Monster* monster = chewingMonster.Get()) {
        // Shown first: a monster takes state changes only while its object is active.
        monster->Owner()->SetActive(true);
        monster->ChangeState(Fsm::State::Idle, nullptr, true);
        // A chew of 1.5 seconds out of 3 gives a share of 0.5, so half of the trap's damage.
        const float delay = _chewingDelay();
        // A row without a chewing time chews in no time: the full bite.
        const float share = delay > 0.0f ? _chewingTime / delay : 1.0f;
        monster->TakeDamage(GD::DamagableData::New(data.damage() * share, Owner(), GD::FxType::normal,
                                                   GD::DmgType::normal, GD::RangeType::melee, std::string()));
        // A monster that the bite has finished off is no longer activating and must not be put
        // into Explode.
        if (monster->IsActivating()) {
            auto thrown = std::make_shared<Fsm::ExplodeData>();
            thrown->duration = kSpitDuration;
            // Facing right throws with x = 2, facing left with x = -2; y is 8 upwards in both
            // cases.
            thrown->power = glm::vec2(isFacingRight ? kSpitForce.x : -kSpitForce.x, kSpitForce.y);
            monster->ChangeState(Fsm::State::Explode, thrown, true);
        }
    }
    // Cleared last, so a later DeActivate finds nothing to spit and the monster is not hurt twice.
    chewingMonster = nullptr;
}

std::string Mimic::AnimName(State state) const {
    const Tables::TrapAnim::Data* row = data.tblAnim();
    if (row == nullptr) return {};
    switch (state) {
        case State::idle:
            return row->idle;
        case State::attack:
            return row->attack;
        case State::stop:
            return row->stop;
        case State::stun:
            return row->stun;
        case State::action_01:
            return row->action_01;
        case State::action_02:
            return row->action_02;
        default:
            return {};
    }
}

// Without a drawing nothing plays and onComplete is dropped. The attack and action_02 states rely
// on that callback to move on.
void Mimic::Play(State state, bool isLoop, std::function<void()> onComplete) {
    if (TrapRenderEntity* drawing = render.Get())
        drawing->PlayAnim(AnimName(state), isLoop, std::move(onComplete));
}

void Mimic::Go(State state, bool force) {
    if (TrapAI::TrapAIEntity* brain = ai.Get()) brain->Transition(state, force);
}
