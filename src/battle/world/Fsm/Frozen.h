// Fsm::Frozen: frozen for a duration.
#pragma once

#include "battle/world/Fsm/FSMState.h"

namespace Fsm {

class Frozen : public FSMState {};

}  // namespace Fsm
