// Fsm::JumpDown: a walking monster drops to the next floor down, back to Idle on landing.
#pragma once

#include "battle/world/Fsm/FSMState.h"

namespace Fsm {

class JumpDown : public FSMState {};

}  // namespace Fsm
