// Fsm::JumpDown: a walking monster drops to the next floor down, back to Idle on landing.
#pragma once

#include "battle/world/Fsm/FSMState.h"

namespace Fsm {

class JumpDown : public FSMState {
protected:
    // Plays jump looped, then hops through the floor towards the JumpDownData's target (+1 when
    // it lies to the right, else -1) and marks the monster as jumping.
    void DoEnter(int32_t trackIndex) override;
    // Charges; on landing, Idle, facing the way of the monster's situation.
    void DoProcess() override;
    // Clears the jumping mark and stops the sideways push.
    void DoExit() override;
};

}  // namespace Fsm
