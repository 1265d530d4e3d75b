// Fsm::Transport: a transporter ride: fade out, jump to the exit, fade in.
#pragma once

#include "battle/world/Fsm/FSMState.h"

namespace Fsm {

class Transport : public FSMState {};

}  // namespace Fsm
