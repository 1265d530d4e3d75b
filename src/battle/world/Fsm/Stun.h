// Fsm::Stun: stunned for a duration.
#pragma once

#include "battle/world/Fsm/FSMState.h"

namespace Fsm {

class Stun : public FSMState {};

}  // namespace Fsm
