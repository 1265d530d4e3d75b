// Fsm::EnterTreasure: inside the treasure room; the monster leaves with a treasure shortly after.
#pragma once

#include "battle/world/Fsm/FSMState.h"

namespace Fsm {

class EnterTreasure : public FSMState {
public:
    float stolenDelay = 0.5f;  // seconds of scaled game time before the treasure is taken out
};

}  // namespace Fsm
