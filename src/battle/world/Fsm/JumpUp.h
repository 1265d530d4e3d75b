// Fsm::JumpUp: a walking monster jumps up a floor, back to Idle on landing.
#pragma once

#include "battle/world/Fsm/FSMState.h"

namespace Fsm {

class JumpUp : public FSMState {};

}  // namespace Fsm
