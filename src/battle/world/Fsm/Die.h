// Fsm::Die: the monster's death. It never ends by itself: the stage clears the monster.
#pragma once

#include "battle/world/Fsm/FSMState.h"

namespace Fsm {

class Die : public FSMState {};

}  // namespace Fsm
