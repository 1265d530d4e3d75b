// Fsm::Disappear: swallowed out of sight; whoever swallowed the monster requests the next state.
#pragma once

#include "battle/world/Fsm/FSMState.h"

namespace Fsm {

class Disappear : public FSMState {
protected:
    // Hides the carried treasure, makes the monster untargetable and deactivates its object (it
    // gets no steps meanwhile) and hides its HP bar.
    void DoEnter(int32_t trackIndex) override;
    // Shows the treasure again, makes the monster targetable and activates its object.
    void DoExit() override;
};

}  // namespace Fsm
