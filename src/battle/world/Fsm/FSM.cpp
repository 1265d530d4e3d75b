// The monster state machine's transition rule and state table.
#include "battle/world/Fsm/FSM.h"

#include <cstdint>
#include <utility>

#include "battle/world/Fsm/FSMFactory.h"
#include "engine/routine/Routine.h"
#include "foundation/LogEx.h"

namespace Fsm {

namespace {
// Owns a monster's state objects and decides how one replaces another. BindStates fills the table,
// and Transition then picks from it, running exit, record, entry, time stamp and event in that
// order. Exit and entry steps may call Transition again, so curState is read afresh after each of
// them.
constexpr size_t kStateCapacity = 10;
}

FSM::FSM(State startStateID, engine::Object* gameObject)
    : states(kStateCapacity, FSMStateComparer::In(), FSMStateComparer::In()), gameObject_(gameObject) {
    if (startStateID != State::None) curState = GetState(startStateID);
}

void FSM::BindStates(Monster* monster) {
    for (int32_t value = static_cast<int32_t>(State::Idle); value <= static_cast<int32_t>(State::GameOver);
         ++value) {
        const auto id = static_cast<State>(value);
        // An object put in the table earlier stays, and is not initialised here.
        if (states.contains(id)) continue;
        std::unique_ptr<FSMState> state = FSMFactory::New(id);
        if (state == nullptr) continue;
        state->Init(monster, id);
        states.emplace(id, std::move(state));
    }
}

FSMState* FSM::AddState(std::unique_ptr<FSMState> state) {
    if (state == nullptr) return nullptr;
    const State id = state->stateID;
    FSMState* added = state.get();
    // Repointed before the assignment below destroys the replaced object, which would leave
    // curState dangling.
    if (curState != nullptr && curState->stateID == id && curState != added) curState = added;
    states[id] = std::move(state);
    return added;
}

FSMState* FSM::GetState(State stateID) const {
    if (stateID == State::None) return nullptr;
    auto found = states.find(stateID);
    return found != states.end() ? found->second.get() : nullptr;
}

FSMState* FSM::Transition(State stateID, StateDataPtr data, bool forceRestart) {
    const engine::Object* object = gameObject_.Get();
    // For an inactive object the record is dropped and the start time stays as it was.
    if (object == nullptr || !object->ActiveInHierarchy()) {
        curState = GetState(stateID);
        return curState;
    }
    if (!forceRestart && curState != nullptr && curState->stateID == stateID) return curState;

    FSMState* oldState = curState;
    curState = GetState(stateID);
    if (oldState != nullptr) oldState->Exit();

    // Read back: the exit step may have made a transition of its own.
    if (FSMState* entering = curState) {
        entering->SetData(std::move(data));
        entering->Enter(0);
        // Stamps curState rather than entering, because the entry step may already have moved on
        // to another state.
        if (curState != nullptr) curState->startTime = FSMState::Now();
    } else {
        curState = oldState;
    }
    // A transition nested in the entry step has sent its own event by now, so listeners can be
    // told of the same state twice.
    eventStateChanged.Invoke(curState);
    return curState;
}

engine::Routine FSM::TransitionDelayCo(State stateID, float delay, StateDataPtr data) {
    co_await engine::wait::Seconds(delay);
    // Forced, so the state is entered again even if it is already current when the delay ends.
    Transition(stateID, std::move(data), true);
}

bool FSM::IsCurrentState(State stateID) const {
    if (curState == nullptr) {
        LogEx::E(Log::AI, "{0} is null", engine::EnumName(stateID));
        return false;
    }
    return curState->stateID == stateID;
}

}  // namespace Fsm
