// Fsm::Move: the monster walks its floor; its behaviour makes the move decision each step.
#pragma once

#include "battle/world/Fsm/FSMState.h"

namespace Fsm {

class Move : public FSMState {};

}  // namespace Fsm
