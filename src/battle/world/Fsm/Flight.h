// Fsm::Flight: a flying monster rises to its cruising height.
#pragma once

#include "battle/world/Fsm/FSMState.h"

namespace Fsm {

class Flight : public FSMState {};

}  // namespace Fsm
