// Fsm::Skill: a skill animation of an active, back to Idle when it completes.
#pragma once

#include "battle/world/Fsm/FSMState.h"

namespace Fsm {

class Skill : public FSMState {};

}  // namespace Fsm
