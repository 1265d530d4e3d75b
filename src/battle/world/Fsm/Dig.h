// Fsm::Dig: the dig active: the monster sinks through its floor to the one below.
#pragma once

#include <cstdint>

#include "battle/world/Fsm/FSMState.h"

namespace Fsm {

class Dig : public FSMState {
public:
    int32_t delayCallbackId = -1;  // the pending dig-complete step, -1 when none
    bool isDigComplete = false;    // the monster has been dropped through its floor

protected:
    // Marks the monster as digging, plays skill_A looped and schedules the dig-complete step
    // after the DigData's digTime, in seconds of game time.
    void DoEnter(int32_t trackIndex) override;
    // Charges and sinks the drawing; once dug through and landed, Idle and look.
    void DoProcess() override;
    // Cancels a pending dig-complete step, clears the mark and puts the drawing back in place.
    void DoExit() override;

private:
    // Drops the monster through the floor it stands on, one unit down, with the drawing back in
    // place.
    void DigComplete();
    void CancelPending();
    void ResetDrawing();
};

}  // namespace Fsm
