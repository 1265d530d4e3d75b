// Fsm::Attack: one attack on a target, back to Idle when the attack animation completes.
#pragma once

#include "battle/world/Fsm/FSMState.h"

namespace Fsm {

class Attack : public FSMState {};

}  // namespace Fsm
