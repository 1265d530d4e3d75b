// IceBomb: the burst one frame after activation, through its bomber.
#include "battle/traps/Explosive/IceBomb.h"

#include "battle/traps/Area/AreaKit.h"
#include "battle/traps/Explosive/IceBomber.h"
#include "engine/routine/TimedCalls.h"
#include "foundation/LogEx.h"
#include "foundation/STAT.h"

using TrapAI::State;
using TrapAI::StateMachine;

// Each activation schedules one blast through TimedCalls, and the blast ends by recycling the
// trap. The bomber does the hitting, while this class supplies damage and freeze time and decides
// whether the burst may still happen. Two things stop it: cancelling the pending call, and the
// _halted flag that Burst tests together with isRecycled. A copied bomb starts with _halted false
// from its initializer, as the flag is not taken over.
IceBomb::IceBomb(const IceBomb& other) : Trap(other), iceBomber(other.iceBomber) {}

void IceBomb::Activate(const TrapData& trapData, glm::vec3 pos) {
    _halted = false;
    Trap::Activate(trapData, pos);
    // Dropping an earlier call first leaves one pending burst under this name, even if the bomb is
    // activated twice in a row.
    engine::TimedCalls::Cancel(*this, kBurst);
    engine::TimedCalls::Invoke(*this, kBurst, &IceBomb::Burst, 0.0f);
}

void IceBomb::DeActivate() {
    engine::TimedCalls::Cancel(*this, kBurst);
    Trap::DeActivate();
}

void IceBomb::SetAIState() {
    AreaKit::RegisterStates(*this, {StateMachine::New(State::idle, nullptr, nullptr, nullptr),
                                    StateMachine::New(State::stun, nullptr, nullptr, nullptr),
                                    StateMachine::New(
                                        State::die,
                                        [this] {
                                            _halted = true;
                                            engine::TimedCalls::Cancel(*this, kBurst);
                                        },
                                        nullptr, nullptr)});
}

float IceBomb::_frozenDuration() const {
    return data.Get(STAT::Frozen);
}

void IceBomb::Burst() {
    if (isRecycled || _halted) return;
    // Burst can also be called directly; the scheduled call is then dropped so that it does not
    // follow later.
    engine::TimedCalls::Cancel(*this, kBurst);
    if (IceBomber* bomber = iceBomber.Get())
        bomber->Burst(data.damage(), _frozenDuration());
    else
        LogEx::E(Log::Battle, "IceBomb {0}: no bomber on the template", data.trapId);
    if (const Tables::Trap::Data* row = data.tblTrap(); row != nullptr && !row->actionFx.empty())
        PlayFxAtBody(row->actionFx);
    Recycle();
}
