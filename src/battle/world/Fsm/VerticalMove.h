// Fsm::VerticalMove: a flying monster changes floors through a transporter.
#pragma once

#include "battle/world/Fsm/FSMState.h"

namespace Fsm {

class VerticalMove : public FSMState {
public:
    float exitHeightY = 0;  // the marker height of the floor the monster moves to
    float targetY = 0;      // that height plus the monster's fly height

protected:
    // Flies straight up or down (the VerticalMoveData's dir) through the one-way floors towards
    // the fly height of its exitFloor, playing move looped.
    void DoEnter(int32_t trackIndex) override;
    // Charges; at targetY, Idle, facing the way of the monster's situation.
    void DoProcess() override;
    // Stops the vertical flight and switches every collision back on, whatever ended the state.
    void DoExit() override;

private:
    int32_t dir_ = 1;
};

}  // namespace Fsm
