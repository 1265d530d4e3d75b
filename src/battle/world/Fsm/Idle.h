// Fsm::Idle: the monster stands; its behaviour makes the idle decision each step.
#pragma once

#include "battle/world/Fsm/FSMState.h"

namespace Fsm {

class Idle : public FSMState {};

}  // namespace Fsm
