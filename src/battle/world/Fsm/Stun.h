// Fsm::Stun: stunned for a duration.
#pragma once

#include "battle/world/Fsm/FSMState.h"

namespace Fsm {

class Stun : public FSMState {
protected:
    // Marks the monster stunned, plays stun looped with the stun effect over its head; a flying
    // monster stops flying and drops.
    void DoEnter(int32_t trackIndex) override;
    // Charges and counts the StunData's duration down; Idle once it is spent.
    void DoProcess() override;
    // Clears the mark and the effect.
    void DoExit() override;
};

}  // namespace Fsm
