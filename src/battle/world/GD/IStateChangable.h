// GD::IStateChangable: how traps, bullets and the combat rules ask a unit to change its state.
#pragma once

#include "battle/world/Fsm/State.h"

namespace GD {

class IStateChangable {
public:
    virtual ~IStateChangable() = default;
    // Requests the state with its record; a request for the current state is ignored unless forced.
    virtual void ChangeState(Fsm::State state, Fsm::StateDataPtr data, bool forceRestart) = 0;
};

}  // namespace GD
