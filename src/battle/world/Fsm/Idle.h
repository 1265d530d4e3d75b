// Fsm::Idle: the monster stands; its behaviour makes the idle decision each step.
#pragma once

#include "battle/world/Fsm/FSMState.h"

namespace Fsm {

class Idle : public FSMState {
protected:
    // Plays idle, looped.
    void DoEnter(int32_t trackIndex) override;
    // The behaviour's idle decision.
    void DoProcess() override;
};

}  // namespace Fsm
