// Fsm::Jump: a spring jump, back to Idle on landing.
#pragma once

#include "battle/world/Fsm/FSMState.h"

namespace Fsm {

class Jump : public FSMState {
protected:
    // Springs up with the JumpData's power (nothing when the body may not jump now), plays jump
    // looped and marks the monster as jumping.
    void DoEnter(int32_t trackIndex) override;
    // Charges; on landing, Idle.
    void DoProcess() override;
    void DoExit() override;
};

}  // namespace Fsm
