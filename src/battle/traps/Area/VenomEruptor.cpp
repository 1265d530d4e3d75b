// VenomEruptor: the venom cloud, the charge-and-poison cycle and the poison record.
#include "battle/traps/Area/VenomEruptor.h"

#include "battle/traps/Area/AreaKit.h"
#include "battle/traps/TargetChecker.h"
#include "battle/traps/TrapActionCounter.h"
#include "battle/world/Buff/Data.h"
#include "battle/world/BuffContainer.h"
#include "battle/world/Monster.h"
#include "engine/render/particles/ParticleSystem.h"

using TrapAI::State;
using TrapAI::StateMachine;

// Poisons monsters at two moments: when the zone reports an entry, and each time the counter fills
// during idle. Both paths end in SetVenomDebuff, which fills a buff record and hands it to the
// monster's buff container, so no damage is dealt directly here. The zone gets no exit callback:
// leaving takes nothing back and the poison runs out on its own time. The idle and stun states
// also switch the venom cloud on and off.
void VenomEruptor::Activate(const TrapData& trapData, glm::vec3 pos) {
    Trap::Activate(trapData, pos);
    if (TrapActionCounter* counter = action.Get()) counter->SetFull();
    if (TrapAI::TrapAIEntity* brain = ai.Get()) brain->Transition(State::idle, true);
    if (TargetChecker* zone = targetChecker.Get())
        zone->Activate([this](Monster* monster) { OnEnterZone(monster); }, nullptr);
}

void VenomEruptor::SetAIState() {
    AreaKit::RegisterStates(*this, {StateMachine::New(
                                        State::idle,
                                        [this] {
                                            // Played on each entry to idle, which also brings the
                                            // cloud back after a stun has cleared it.
                                            if (engine::ParticleSystem* cloud = fxVenom.Get())
                                                cloud->Play(true);
                                            AreaKit::PlayStateAnim(*this, State::idle, true);
                                        },
                                        [this] {
                                            TrapActionCounter* counter = action.Get();
                                            if (counter == nullptr) return;
                                            counter->Charge();
                                            if (!counter->isReady()) return;
                                            Burst();
                                            // Emptied whether or not anyone was poisoned, so each
                                            // round of poison needs a full charge.
                                            counter->SetEmpty();
                                        },
                                        nullptr),
                                    StateMachine::New(
                                        State::stun,
                                        [this] {
                                            if (engine::ParticleSystem* cloud = fxVenom.Get())
                                                cloud->Stop(
                                                    true, engine::ParticleStopBehavior::StopEmittingAndClear);
                                            AreaKit::PlayStateAnim(*this, State::stun, true);
                                            // Only the trap's own charge is lost. Poison it has
                                            // already given is not touched by the stun.
                                            if (TrapActionCounter* counter = action.Get())
                                                counter->SetEmpty();
                                        },
                                        nullptr, nullptr),
                                    StateMachine::New(State::die, nullptr, nullptr, nullptr)});
}

void VenomEruptor::Burst() {
    TargetChecker* zone = targetChecker.Get();
    if (zone == nullptr) return;
    zone->ForEachToCopyLists([this](Monster* monster) {
        if (monster->IsActivating()) SetVenomDebuff(monster);
    });
}

void VenomEruptor::SetVenomDebuff(Monster* monster) {
    BuffContainer* held = AreaKit::BuffsOf(monster);
    if (held == nullptr) return;
    const Tables::Trap::Data* row = data.tblTrap();
    Buff::Data poison;
    poison.kind = Buff::Kind::DmgVenom;
    poison.bufTags = Buff::BuffTag::Timeout;
    // The trap is named as the source, which is how a second poisoning by it renews the first.
    poison.user = this;
    poison.target = monster;
    // The damage is per tick and is not spread over the duration: with damage 10, a first option
    // of 5 and the default tick of 1, the record asks for 10 each second for 5 seconds.
    poison.power = data.damage();
    // Without a row the record is still handed over, with a duration of zero.
    poison.duration = row != nullptr ? row->skill_opt1 : 0.0f;
    poison.tick = _dmgTick;
    held->TakeBuff(poison);
}
