// Fsm::FSM: a monster's state machine: one object per state, the current one, and the transition
// rule every request goes through.
#pragma once

#include <memory>
#include <unordered_map>

#include "battle/world/Fsm/FSMState.h"
#include "battle/world/Fsm/FSMStateComparer.h"
#include "battle/world/Fsm/State.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

class Monster;

namespace Fsm {

// Sent with the current state after each transition that ran.
using FSMEvent = engine::Event<FSMState*>;

class FSM {
public:
    using StateTable =
        std::unordered_map<State, std::unique_ptr<FSMState>, FSMStateComparer, FSMStateComparer>;

    // The table starts empty; a start state other than None is taken from it (so none then).
    FSM(State startStateID, engine::Object* gameObject);
    FSM(const FSM&) = delete;
    FSM& operator=(const FSM&) = delete;

    StateTable states;
    FSMState* curState = nullptr;  // owned by states
    FSMEvent eventStateChanged;

    // One state object for every value but None, from the factory, initialised for the monster and
    // added in value order. A value already present keeps its object.
    void BindStates(Monster* monster);
    // Adds (or replaces) the object of its own id; returns it.
    FSMState* AddState(std::unique_ptr<FSMState> state);
    // The object of a state, or null for None and values without one.
    FSMState* GetState(State stateID) const;

    // The transition rule. While the monster's object is inactive only the current state is
    // swapped (no exit, no enter, no event). Otherwise a request for the current state is ignored
    // unless forced; the old state exits, then the state current at that point (a transition made
    // from the exit may have changed it) takes the record and enters, and is stamped with the
    // game time. None, or a value without an object, leaves the old state current after its exit.
    // Returns the current state afterwards.
    FSMState* Transition(State stateID, StateDataPtr data, bool forceRestart);
    // Waits delay seconds of scaled game time, then makes a forced transition. Start it on a
    // component that lives no longer than this machine.
    engine::Routine TransitionDelayCo(State stateID, float delay, StateDataPtr data);
    // True when the current state has that id; with no current state it logs and answers false.
    bool IsCurrentState(State stateID) const;

private:
    engine::Ref<engine::Object> gameObject_;
};

}  // namespace Fsm
