// Fsm::GameOver: the end of the stage. It never ends.
#pragma once

#include "battle/world/Fsm/FSMState.h"

namespace Fsm {

class GameOver : public FSMState {};

}  // namespace Fsm
