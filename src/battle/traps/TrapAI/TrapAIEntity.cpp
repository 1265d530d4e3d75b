// TrapAI::TrapAIEntity: registration, transitions and the per-frame step of a trap's states.
#include "battle/traps/TrapAI/TrapAIEntity.h"

#include "battle/traps/Trap.h"
#include "battle/traps/TrapAudioController.h"
#include "engine/text/EnumNames.h"
#include "foundation/LogEx.h"

namespace TrapAI {

void TrapAIEntity::Init(Trap* owner) {
    trap_ = owner;
    states.clear();
    oldState = State::None;
    curState = State::None;
}

void TrapAIEntity::AddState(const std::shared_ptr<StateMachine>& machine) {
    if (!machine) return;
    auto [where, added] = states.emplace(machine->state, machine);
    (void)where;
    if (!added)
        LogEx::W(Log::AI, "TrapAIEntity: state {0} is registered already; the first one is kept",
                 engine::EnumName(machine->state));
}

std::shared_ptr<StateMachine> TrapAIEntity::Find(State state) const {
    auto found = states.find(state);
    return found != states.end() ? found->second : nullptr;
}

void TrapAIEntity::Transition(State state, bool force) {
    if (!force && state == curState) return;
    // Held by shared pointer: an action that re-registers states cannot free the one running.
    if (std::shared_ptr<StateMachine> leaving = Find(curState)) leaving->Exit();
    if (std::shared_ptr<StateMachine> entering = Find(state)) entering->Enter();
    oldState = curState;
    curState = state;
    if (Trap* owner = trap_.Get()) {
        if (TrapAudioController* audio = owner->trapAudioController.Get())
            audio->PlayTransitionSfx(oldState, curState);
    }
}

void TrapAIEntity::Process() {
    if (curState == State::None) return;
    std::shared_ptr<StateMachine> machine = Find(curState);
    if (machine == nullptr) {
        // A kind entered a state it never registered: once per state, not every frame.
        if (unregisteredLogged_ != curState) {
            unregisteredLogged_ = curState;
            LogEx::W(Log::AI, "TrapAIEntity: state {0} is not registered; nothing runs",
                     engine::EnumName(curState));
        }
        return;
    }
    machine->Process();
}

}  // namespace TrapAI
