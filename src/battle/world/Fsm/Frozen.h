// Fsm::Frozen: frozen for a duration.
#pragma once

#include "battle/world/Fsm/FSMState.h"

namespace Fsm {

class Frozen : public FSMState {
protected:
    // Marks the monster frozen, tints it and holds its pose (animation speed 0).
    void DoEnter(int32_t trackIndex) override;
    // Charges and counts the FrozenData's duration down; Idle once it is spent.
    void DoProcess() override;
    // Clears the mark and the tint; the animation runs at speed 1 again.
    void DoExit() override;
};

}  // namespace Fsm
