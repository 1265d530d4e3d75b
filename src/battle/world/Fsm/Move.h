// Fsm::Move: the monster walks its floor; its behaviour makes the move decision each step.
#pragma once

#include "battle/world/Fsm/FSMState.h"

namespace Fsm {

class Move : public FSMState {
protected:
    // Plays move, looped, and walks on the way the monster faces.
    void DoEnter(int32_t trackIndex) override;
    // The behaviour's move decision.
    void DoProcess() override;
    // Walks off.
    void DoExit() override;
};

}  // namespace Fsm
