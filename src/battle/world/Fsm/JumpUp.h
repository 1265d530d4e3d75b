// Fsm::JumpUp: a walking monster jumps up a floor, back to Idle on landing.
#pragma once

#include "battle/world/Fsm/FSMState.h"

namespace Fsm {

class JumpUp : public FSMState {
protected:
    // Stops walking, faces the JumpUpData's dir, starts the smooth jump that way (nothing when
    // the body may not jump now), plays jump looped and marks the monster as jumping.
    void DoEnter(int32_t trackIndex) override;
    // Charges; on landing, Idle, facing the way of the monster's situation.
    void DoProcess() override;
    void DoExit() override;
};

}  // namespace Fsm
