// PunchMachine: its states (punch, recharge) and the punch's hit event.
#include "battle/traps/Push/PunchMachine.h"

#include "battle/traps/Area/AreaKit.h"
#include "battle/traps/Blade/BladeHits.h"
#include "battle/traps/Push/Punch.h"
#include "battle/traps/TargetChecker.h"
#include "battle/traps/TrapActionCounter.h"
#include "battle/traps/TrapRenderEntity.h"

using TrapAI::State;
using TrapAI::StateMachine;

bool PunchMachine::Over() const {
    return BladeHits::IsStageOver(_halted);
}

void PunchMachine::Activate(const TrapData& trapData, glm::vec3 pos) {
    // A reused machine may have ended its last use in die; left set, this flag would keep
    // CheckTargetAndAction from ever starting a punch.
    _halted = false;
    Trap::Activate(trapData, pos);
    if (TrapActionCounter* counter = action.Get()) counter->SetFull();
    if (TrapAI::TrapAIEntity* brain = ai.Get()) brain->Transition(State::idle, true);
}

void PunchMachine::DeActivate() {
    Trap::DeActivate();
}

// The round is idle, attack, stop and idle again. Idle looks for a target, the attack animation
// carries the hit and its end calls OnEndPunch, and stop recharges. Idle does not ask the counter,
// so the wait between punches comes from stop alone.
void PunchMachine::SetAIState() {
    AreaKit::RegisterStates(
        *this, {StateMachine::New(
                    State::idle, [this] { AreaKit::PlayStateAnim(*this, State::idle, true); },
                    [this] { CheckTargetAndAction(); }, nullptr),
                StateMachine::New(
                    State::attack,
                    [this] {
                        if (TrapRenderEntity* drawing = render.Get()) {
                            engine::Ref<PunchMachine> self(this);
                            drawing->PlayAnim(BladeHits::Anim(*this, &Tables::TrapAnimData::attack), false,
                                              [self] {
                                                  PunchMachine* machine = self.Get();
                                                  // The swing can end after the machine was recycled
                                                  // or stunned; only one still in attack may go on to
                                                  // OnEndPunch.
                                                  if (machine == nullptr || machine->isRecycled) return;
                                                  const TrapAI::TrapAIEntity* brain = machine->ai.Get();
                                                  if (brain != nullptr && brain->curState == State::attack)
                                                      machine->OnEndPunch();
                                              });
                        }
                        // Attack has no update, so the emptied counter starts to fill only once
                        // stop is entered.
                        if (TrapActionCounter* counter = action.Get()) counter->SetEmpty();
                    },
                    nullptr, nullptr),
                StateMachine::New(
                    State::stop,
                    [this] {
                        const TrapActionCounter* counter = action.Get();
                        // The animation is fitted to the counter's duration, so the movement back
                        // lasts as long as the recharge it shows.
                        if (TrapRenderEntity* drawing = render.Get())
                            drawing->PlayAnimInTime(BladeHits::Anim(*this, &Tables::TrapAnimData::stop),
                                                    counter != nullptr ? counter->GetDuration() : 0.0f);
                    },
                    [this] {
                        TrapActionCounter* counter = action.Get();
                        if (counter == nullptr || Over()) return;
                        counter->Charge();
                        // A full counter is the only way from here to idle; the end of the
                        // animation changes nothing.
                        if (counter->isReady()) {
                            if (TrapAI::TrapAIEntity* brain = ai.Get()) brain->Transition(State::idle, false);
                        }
                    },
                    nullptr),
                StateMachine::New(
                    State::stun,
                    [this] {
                        AreaKit::PlayStateAnim(*this, State::stun, true);
                        // A stun costs the charge, and leaving attack this way makes the pending
                        // end-of-swing callback do nothing.
                        if (TrapActionCounter* counter = action.Get()) counter->SetEmpty();
                    },
                    nullptr, nullptr),
                // A punch already swinging, or a paralysis running out, must not hit after the stage end.
                StateMachine::New(
                    State::die, [this] { _halted = true; }, nullptr, nullptr)});
}

void PunchMachine::CheckTargetAndAction() {
    TrapAI::TrapAIEntity* brain = ai.Get();
    const TargetChecker* zone = targetChecker.Get();
    if (brain == nullptr || zone == nullptr || Over()) return;
    // Any target in the zone will do, with no look at the side it stands on, unlike the power fan.
    // The state test keeps a call from outside idle from restarting a swing.
    if (brain->curState == State::idle && !zone->targets.empty()) brain->Transition(State::attack, false);
}

void PunchMachine::OnBurst() {
    if (Over()) return;
    // The fist tests its box at this moment, so it hits whoever stands there now, which need not
    // be the monster that set off the swing.
    if (Punch* fist = punch.Get()) fist->PunchShot(isFacingRight);
}

void PunchMachine::OnEndPunch() {
    // The recycle check comes first, so it runs even after the stage has ended; when it returns
    // true, the machine's state is left alone.
    if (CheckRecycle() || Over()) return;
    if (TrapAI::TrapAIEntity* brain = ai.Get()) brain->Transition(State::stop, false);
}
