// SawBlade: the charge-and-cut cycle and the cut itself.
#include "battle/traps/Area/SawBlade.h"

#include "app/effects/ParticleFx.h"
#include "app/pools/PoolFactory.h"
#include "battle/traps/Area/AreaKit.h"
#include "battle/traps/TargetChecker.h"
#include "battle/traps/TrapActionCounter.h"
#include "battle/world/Monster.h"

using TrapAI::State;
using TrapAI::StateMachine;

// Runs a trap that charges while idle and, on the update where its counter reports ready, damages
// each activating monster in its zone. Activate hands over a full counter, so the first cut does
// not wait for a charge. The state callbacks hold the timing, Burst walks the zone and PlayCutFx
// only draws. Counter, state machine and zone may each be null, and every use checks first.
void SawBlade::Activate(const TrapData& trapData, glm::vec3 pos) {
    Trap::Activate(trapData, pos);
    if (TrapActionCounter* counter = action.Get()) counter->SetFull();
    if (TrapAI::TrapAIEntity* brain = ai.Get()) brain->Transition(State::idle, true);
}

void SawBlade::SetAIState() {
    AreaKit::RegisterStates(*this,
                            {StateMachine::New(
                                 State::idle, [this] { AreaKit::PlayStateAnim(*this, State::idle, true); },
                                 [this] {
                                     TrapActionCounter* counter = action.Get();
                                     if (counter == nullptr) return;
                                     counter->Charge();
                                     if (!counter->isReady()) return;
                                     Burst();
                                     // The charge is spent even when the zone held nobody; it is
                                     // not saved for the next monster to enter.
                                     counter->SetEmpty();
                                 },
                                 nullptr),
                             StateMachine::New(
                                 State::stun,
                                 [this] {
                                     AreaKit::PlayStateAnim(*this, State::stun, true);
                                     // Stun has no update callback and so never charges: the
                                     // return to idle starts from an empty counter.
                                     if (TrapActionCounter* counter = action.Get()) counter->SetEmpty();
                                 },
                                 nullptr, nullptr),
                             StateMachine::New(State::die, nullptr, nullptr, nullptr)});
}

void SawBlade::Burst() {
    TargetChecker* zone = targetChecker.Get();
    if (zone == nullptr) return;
    const float damage = data.damage();
    zone->ForEachToCopyLists([this, damage](Monster* monster) {
        if (!monster->IsActivating()) return;
        monster->TakeDamage(AreaKit::ZoneHit(*this, damage));
        PlayCutFx(*monster);
    });
}

void SawBlade::PlayCutFx(const Monster& monster) const {
    const Tables::Trap::Data* row = data.tblTrap();
    if (row == nullptr || row->actionFx.empty()) return;
    const engine::Transform* anchor = body();
    const glm::vec3 from = anchor != nullptr ? anchor->Position() : position();
    const glm::vec3 towards = monster.position() - from;
    // The length turns the offset into a fixed reach: for a monster 5 units away at (3, 4, 0) from
    // the body, the factor is 0.6 / 5 = 0.12 and the cut shows at (0.36, 0.48, 0).
    const float length = glm::length(towards);
    // A monster standing right on the body gets the cut at the body.
    const glm::vec3 at = length > 0.0f ? from + towards * (kCutFxReach / length) : from;
    // The damage has been dealt by now, so a missing effect costs only the picture.
    if (ParticleFx* fx = PoolFactory::GenerateFx(row->actionFx, AreaKit::EffectHolder(), true)) {
        fx->Activate(at, 0.0f);
        fx->SetScale(kCutFxScale);
    }
}
