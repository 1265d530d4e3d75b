// Fsm::Explode: thrown by a blast for a duration.
#pragma once

#include "battle/world/Fsm/FSMState.h"

namespace Fsm {

class Explode : public FSMState {
protected:
    // Throws the body with the ExplodeData's power, plays jump looped and marks the monster as
    // flying away.
    void DoEnter(int32_t trackIndex) override;
    // Charges and counts the ExplodeData's duration down; Idle once it is spent.
    void DoProcess() override;
    // Clears the mark.
    void DoExit() override;
};

}  // namespace Fsm
