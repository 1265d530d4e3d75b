// Fsm::PickTreasure: a flying monster takes a treasure from below it.
#pragma once

#include "battle/world/Fsm/FSMState.h"

namespace Fsm {

class PickTreasure : public FSMState {};

}  // namespace Fsm
