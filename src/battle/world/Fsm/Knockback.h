// Fsm::Knockback: pushed back for a duration.
#pragma once

#include "battle/world/Fsm/FSMState.h"

namespace Fsm {

class Knockback : public FSMState {};

}  // namespace Fsm
