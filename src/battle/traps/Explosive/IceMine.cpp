// IceMine: its states (the fuse counted in attack) and the freezing burst.
#include "battle/traps/Explosive/IceMine.h"

#include <memory>

#include "battle/traps/Area/AreaKit.h"
#include "battle/traps/Explosive/ExplosiveHits.h"
#include "battle/traps/TrapActionCounter.h"
#include "battle/world/CCKind.h"
#include "battle/world/Fsm/StateDatas.h"
#include "battle/world/GTimer.h"
#include "battle/world/Logic_Battle.h"
#include "battle/world/Monster.h"
#include "foundation/STAT.h"

using TrapAI::State;
using TrapAI::StateMachine;

// Idle charges the counter and looks for a target, attack counts the fuse, and Burst hurts,
// freezes and recycles. TryAction leads from idle to attack and spends the counter on the way.
// Activation fills that counter after the base has run, so a fresh mine can light on its first
// idle update if a target is already there. The fuse lives in burstTick, which advances only while
// attack is being updated.
void IceMine::Activate(const TrapData& trapData, glm::vec3 pos) {
    Trap::Activate(trapData, pos);
    if (TrapActionCounter* counter = action.Get()) counter->SetFull();
    if (TrapAI::TrapAIEntity* brain = ai.Get()) brain->Transition(State::idle, true);
}

void IceMine::SetAIState() {
    AreaKit::RegisterStates(
        *this, {StateMachine::New(
                    State::idle, [this] { AreaKit::PlayStateAnim(*this, State::idle, true); },
                    [this] {
                        if (TrapActionCounter* counter = action.Get()) counter->Charge();
                        TryAction();
                    },
                    nullptr),
                StateMachine::New(
                    State::attack,
                    [this] {
                        AreaKit::PlayStateAnim(*this, State::attack, true);
                        // Each entry starts the fuse over: a mine stunned 0.3 seconds into it
                        // needs the full burstDelay again, not the remaining 0.2.
                        burstTick = 0.0f;
                    },
                    [this] {
                        burstTick += GTimer::dt();
                        // With the default 0.5 and updates of 0.2 seconds, the tick reads 0.2,
                        // 0.4, 0.6 and the burst comes on the third update.
                        if (burstTick >= burstDelay) Burst();
                    },
                    nullptr),
                StateMachine::New(
                    State::stun, [this] { AreaKit::PlayStateAnim(*this, State::stun, true); }, nullptr, nullptr),
                StateMachine::New(State::die, nullptr, nullptr, nullptr)});
}

void IceMine::TryAction() {
    TrapActionCounter* counter = action.Get();
    // The counter is asked first, so the sensor's list is walked only when the mine could really
    // go off.
    if (counter == nullptr || !counter->isReady() || !ExplosiveHits::HasTarget(*this)) return;
    if (TrapAI::TrapAIEntity* brain = ai.Get()) brain->Transition(State::attack, false);
    // Spent when the fuse is lit rather than at the burst, so a mine stunned in between has to
    // charge again.
    counter->SetEmpty();
}

float IceMine::_frozenDuration() const {
    return data.Get(STAT::Frozen);
}

void IceMine::Burst() {
    if (isRecycled) return;
    const float duration = _frozenDuration();
    ExplosiveHits::ForEachMonster(*this, [this, duration](Monster& monster) {
        monster.TakeDamage(AreaKit::ZoneHit(*this, data.damage(), GD::FxType::ice));
        // Tested after the damage, because the hit itself may have ended the monster.
        if (monster.IsActivating()) {
            auto frozen = std::make_shared<Fsm::FrozenData>();
            frozen->duration = duration;
            monster.ChangeState(Fsm::State::Frozen, frozen, true);
        }
        Logic_Battle::In()->AffectCC(CCKind::Frozen, this, &monster, duration, 0.0f);
    });
    BurstFx();
    Recycle();
}

void IceMine::BurstFx() {
    const Tables::Trap::Data* row = data.tblTrap();
    if (row == nullptr) return;
    if (!row->actionFx.empty()) PlayFxAtBody(row->actionFx);
    PlaySfx(row->sfxHit);
}
