// Fsm::Attack: one attack on a target, back to Idle when the attack animation completes.
#pragma once

#include "battle/world/Fsm/FSMState.h"

namespace Fsm {

class Attack : public FSMState {
protected:
    // Turns the monster to the AttackData's target and plays attack once, then Idle. A monster of
    // the crowd-control-immune grade refuses crowd control until the state is left. The hit itself
    // comes with the animation's hit event.
    void DoEnter(int32_t trackIndex) override;
    // Crowd control lands again.
    void DoExit() override;
};

}  // namespace Fsm
