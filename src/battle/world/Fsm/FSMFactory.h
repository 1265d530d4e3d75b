// Fsm::FSMFactory: makes the state object of a state value.
#pragma once

#include <memory>

#include "battle/world/Fsm/FSMState.h"
#include "battle/world/Fsm/State.h"

namespace Fsm {

class FSMFactory {
public:
    // A new object for each value from Idle to GameOver; null for None and any other value.
    static std::unique_ptr<FSMState> New(State state);
};

}  // namespace Fsm
