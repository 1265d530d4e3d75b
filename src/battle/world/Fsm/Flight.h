// Fsm::Flight: a flying monster rises to its cruising height.
#pragma once

#include "battle/world/Fsm/FSMState.h"

namespace Fsm {

class Flight : public FSMState {
public:
    float exitHeightY = 0;  // the marker height of the floor the monster rises from
    float targetY = 0;      // that height plus the monster's fly height

protected:
    // Plays move looped and flies straight up from the monster's floor.
    void DoEnter(int32_t trackIndex) override;
    // Charges; Idle once the ground is farther than the fly height, a ceiling stopped the body,
    // or the monster reached targetY.
    void DoProcess() override;
    // Stops rising.
    void DoExit() override;
};

}  // namespace Fsm
