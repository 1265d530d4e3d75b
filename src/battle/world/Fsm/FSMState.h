// Fsm::FSMState: the base of a monster's states. One object per state and monster, made once and
// reused for every entry; what a state keeps of its own survives between entries.
#pragma once

#include <cstdint>
#include <utility>

#include "battle/world/Fsm/State.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Monster;

namespace Fsm {

class FSM;

class FSMState {
public:
    virtual ~FSMState() = default;

    State stateID = State::None;
    float startTime = 0;  // seconds of scaled game time at the last entry
    StateDataPtr data;    // the record handed over with the last transition into this state

    // Stores the owner and the id, then runs DoInit.
    void Init(Monster* owner, State id);
    void SetData(StateDataPtr value) { data = std::move(value); }
    void Process() { DoProcess(); }
    void Enter(int32_t trackIndex) { DoEnter(trackIndex); }
    void Exit() { DoExit(); }

    // The owning monster; null once it is gone.
    Monster* monster() const;
    // Seconds of scaled game time since the last entry.
    float elapsedTime() const;

    // The record of the last transition as the type a state expects, or null when it is none or of
    // another type.
    template <class T>
    T* DataAs() const {
        return dynamic_cast<T*>(data.get());
    }

    // The scaled game clock the states are stamped with, in seconds.
    static float Now();

protected:
    virtual void DoInit() {}
    virtual void DoEnter(int32_t /*trackIndex*/) {}
    virtual void DoProcess() {}
    virtual void DoExit() {}

private:
    engine::Ref<engine::Component> monster_;  // the owning Monster
};

}  // namespace Fsm
