// Fsm::Dig: the dig active: the monster sinks through its floor to the one below.
#pragma once

#include <cstdint>

#include "battle/world/Fsm/FSMState.h"

namespace Fsm {

class Dig : public FSMState {
public:
    int32_t delayCallbackId = -1;  // the pending dig-complete step, -1 when none
};

}  // namespace Fsm
