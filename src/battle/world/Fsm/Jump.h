// Fsm::Jump: a spring jump, back to Idle on landing.
#pragma once

#include "battle/world/Fsm/FSMState.h"

namespace Fsm {

class Jump : public FSMState {};

}  // namespace Fsm
