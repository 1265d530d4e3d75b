// Fsm::Explode: thrown by a blast for a duration.
#pragma once

#include "battle/world/Fsm/FSMState.h"

namespace Fsm {

class Explode : public FSMState {};

}  // namespace Fsm
