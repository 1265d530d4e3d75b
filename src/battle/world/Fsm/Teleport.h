// Fsm::Teleport: the teleport active: the monster vanishes and reappears at the target.
#pragma once

#include <cstdint>

#include "battle/world/Fsm/FSMState.h"

namespace Fsm {

class Teleport : public FSMState {
public:
    int32_t delayCallbackId = -1;  // the pending appear step, -1 when none
};

}  // namespace Fsm
