// Fsm::Disappear: swallowed out of sight; whoever swallowed the monster requests the next state.
#pragma once

#include "battle/world/Fsm/FSMState.h"

namespace Fsm {

class Disappear : public FSMState {};

}  // namespace Fsm
