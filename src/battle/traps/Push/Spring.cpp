// Spring: its states (step, wait, jump, recharge), the launch and its delayed call.
#include "battle/traps/Push/Spring.h"

#include <cmath>
#include <vector>

#include "battle/traps/AffectAreaBurster.h"
#include "battle/traps/Area/AreaKit.h"
#include "battle/traps/Blade/BladeHits.h"
#include "battle/traps/TargetChecker.h"
#include "battle/traps/TrapActionCounter.h"
#include "battle/traps/TrapRenderEntity.h"
#include "battle/world/CCKind.h"
#include "battle/world/Logic_Battle.h"
#include "battle/world/Monster.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "foundation/DelayCallbackManager.h"
#include "foundation/LogEx.h"

using TrapAI::State;
using TrapAI::StateMachine;

namespace {

// Null when the collider is null, has no owner, or its owner carries no Monster, so OnBurst can
// skip whatever else its area overlaps with a single test.
Monster* MonsterOf(const engine::Collider* collider) {
    engine::Object* object = collider != nullptr ? collider->Owner() : nullptr;
    return object != nullptr ? object->GetComponent<Monster>() : nullptr;
}

}  // namespace

// Asked before a step, the delayed jump, the launch and the recharge go ahead; _halted carries the
// die state's part of the answer.
bool Spring::Over() const {
    return BladeHits::IsStageOver(_halted);
}

// Safe to call with nothing pending: -1 marks that case, and resetting the index keeps a second
// call from cancelling an id that is no longer this spring's.
void Spring::CancelShot() {
    if (callbackIdx != -1) DelayCallbackManager::CancelDelayCallback(callbackIdx);
    callbackIdx = -1;
}

void Spring::Activate(const TrapData& trapData, glm::vec3 pos) {
    // Must be cleared on each activation: an instance that entered die earlier would otherwise
    // stay Over, ignoring every step and never leaving the recharge.
    _halted = false;
    Trap::Activate(trapData, pos);
    if (TrapActionCounter* counter = action.Get()) counter->SetFull();
    if (TrapAI::TrapAIEntity* brain = ai.Get()) brain->Transition(State::idle, true);
    // The callback covers monsters that enter the zone while the spring is idle; those already
    // standing there are found by the poll in idle's update.
    if (TargetChecker* zone = targetChecker.Get())
        zone->Activate([this](Monster* monster) { OnSwitch(monster); }, nullptr);
}

void Spring::DeActivate() {
    CancelShot();
    Trap::DeActivate();
}

void Spring::SetAIState() {
    AreaKit::RegisterStates(
        *this, {StateMachine::New(
                    State::idle, [this] { AreaKit::PlayStateAnim(*this, State::idle, true); },
                    [this] {
                        // Idle does not charge the counter, it only asks whether it is full before
                        // polling the zone. The charging is done in stop.
                        const TrapActionCounter* counter = action.Get();
                        if (counter != nullptr && counter->isReady()) CheckOnPushing();
                    },
                    nullptr),
                StateMachine::New(
                    State::action_01,
                    [this] {
                        // Cancelling first keeps at most one call pending, since callbackIdx can
                        // remember only one.
                        CancelShot();
                        callbackIdx = DelayCallbackManager::DelayCallback(
                            shotDelay, DelayCallbackManager::Callback(*this, [this] {
                                // The call has now fired, so its index is forgotten before
                                // anything else and a later CancelShot has nothing stale to
                                // cancel. The state is checked again because the spring may have
                                // left action_01 during the delay.
                                callbackIdx = -1;
                                TrapAI::TrapAIEntity* brain = ai.Get();
                                if (brain == nullptr || Over() || brain->curState != State::action_01) return;
                                brain->Transition(State::attack, false);
                            }));
                        if (callbackIdx == -1)
                            LogEx::E(Log::Battle, "Spring: no delayed-call manager, the spring never jumps");
                    },
                    nullptr, nullptr),
                StateMachine::New(
                    State::attack,
                    [this] {
                        if (TrapRenderEntity* drawing = render.Get()) {
                            // The animation's end arrives later, when the spring may be gone or
                            // recycled. The callback therefore holds a Ref and goes on only if the
                            // spring still exists, is in use and is still in attack; a jump cut
                            // short by a stun does not lead to stop.
                            engine::Ref<Spring> self(this);
                            drawing->PlayAnim(BladeHits::Anim(*this, &Tables::TrapAnimData::attack), false,
                                              [self] {
                                                  Spring* spring = self.Get();
                                                  if (spring == nullptr || spring->isRecycled) return;
                                                  const TrapAI::TrapAIEntity* brain = spring->ai.Get();
                                                  if (brain != nullptr && brain->curState == State::attack)
                                                      spring->OnEndAttack();
                                              });
                        }
                        // Emptied as the jump starts, but charging begins only in stop, so the
                        // length of the jump animation does not shorten the recharge.
                        if (TrapActionCounter* counter = action.Get()) counter->SetEmpty();
                    },
                    nullptr, nullptr),
                StateMachine::New(
                    State::stop,
                    [this] {
                        CancelShot();
                        const TrapActionCounter* counter = action.Get();
                        // The animation is fitted to the counter's full duration, so that it ends
                        // about when the recharge does.
                        if (TrapRenderEntity* drawing = render.Get())
                            drawing->PlayAnimInTime(BladeHits::Anim(*this, &Tables::TrapAnimData::stop),
                                                    counter != nullptr ? counter->GetDuration() : 0.0f);
                    },
                    [this] {
                        TrapActionCounter* counter = action.Get();
                        if (counter == nullptr || Over()) return;
                        // One charge step per update; the update that fills the counter also
                        // returns the spring to idle, where a monster still standing on it can set
                        // it off again.
                        counter->Charge();
                        if (counter->isReady()) {
                            if (TrapAI::TrapAIEntity* brain = ai.Get()) brain->Transition(State::idle, false);
                        }
                    },
                    nullptr),
                StateMachine::New(
                    State::stun,
                    [this] {
                        CancelShot();
                        AreaKit::PlayStateAnim(*this, State::stun, true);
                        if (TrapActionCounter* counter = action.Get()) counter->SetEmpty();
                    },
                    nullptr, nullptr),
                // The jump waiting in its delayed call would launch monsters after the stage has ended.
                StateMachine::New(
                    State::die,
                    [this] {
                        // Set as well as cancelling the call, because the zone's enter callback
                        // can still reach OnSwitch after this; Over then turns it away.
                        _halted = true;
                        CancelShot();
                    },
                    nullptr, nullptr)});
}

// Reached from the zone's enter callback and from idle's poll. The monster is ignored: it only
// triggers the wait, and OnBurst decides later who is hit. Requiring idle makes further steps
// during the wait, jump or recharge harmless.
void Spring::OnSwitch(Monster* /*monster*/) {
    if (Over() || data.Get(STAT::Ap) <= 0.0f || data.Get(STAT::Hp) <= 0.0f) return;
    TrapAI::TrapAIEntity* brain = ai.Get();
    if (brain != nullptr && brain->curState == State::idle) brain->Transition(State::action_01, false);
}

// Catches monsters that stepped on during the wait, jump or recharge, whose enter callback was
// turned away by OnSwitch. Taking the first target is enough, since OnSwitch does not use it.
void Spring::CheckOnPushing() {
    const TargetChecker* zone = targetChecker.Get();
    if (zone != nullptr && !zone->targets.empty()) OnSwitch(zone->targets.front().Get());
}

// Runs on the attack's hit event. The use is spent before the area is looked at, so a jump that
// finds nobody still costs one.
void Spring::OnBurst() {
    if (Over()) return;
    WornOut();
    AffectAreaBurster* burster = affectAreaBurster.Get();
    std::vector<engine::Collider*>* hits = burster != nullptr ? burster->Burst() : nullptr;
    if (hits == nullptr) return;
    const Tables::Trap::Data* row = data.tblTrap();
    // Truncated, not rounded: an option of 2.7 allows 2 launches. Without a row it is 0, which
    // still lets one monster up because the limit is tested after a launch.
    int32_t left = row != nullptr ? static_cast<int32_t>(std::trunc(row->skill_opt1)) : 0;
    const TargetChecker* filter = targetChecker.Get();
    // A hit may change the burster's list: walk a copy.
    const std::vector<engine::Collider*> area = *hits;
    for (engine::Collider* hit : area) {
        Monster* monster = MonsterOf(hit);
        if (monster == nullptr || !monster->IsActivating()) continue;
        if (filter != nullptr && !filter->FilteringCondition(monster)) continue;
        monster->TakeDamage(AreaKit::ZoneHit(*this, data.damage()));
        // The damage may have killed the monster; it is then neither launched nor counted. With a
        // limit of 2 and monsters A, B, C and D, where A dies from the hit, B and C are launched
        // and D is not touched.
        if (!monster->IsActivating()) continue;
        Jump(monster);
        if (--left <= 0) break;
    }
}

void Spring::Jump(Monster* monster) {
    if (Logic_Battle* rules = Logic_Battle::In()) rules->AffectCC(CCKind::Spring, this, monster, 0.0f, 0.0f);
}

// CheckRecycle comes first: when it reports that the worn-out spring was destroyed, no further
// transition may be made on it.
void Spring::OnEndAttack() {
    if (CheckRecycle() || Over()) return;
    if (TrapAI::TrapAIEntity* brain = ai.Get()) brain->Transition(State::stop, false);
}
