// Fsm::VerticalMove: a flying monster changes floors through a transporter.
#pragma once

#include "battle/world/Fsm/FSMState.h"

namespace Fsm {

class VerticalMove : public FSMState {};

}  // namespace Fsm
