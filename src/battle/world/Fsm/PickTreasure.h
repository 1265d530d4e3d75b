// Fsm::PickTreasure: a flying monster descends onto a treasure or into the treasure room.
#pragma once

#include "battle/world/Fsm/FSMState.h"

namespace Fsm {

class PickTreasure : public FSMState {
protected:
    // Flies straight down, playing move looped.
    void DoEnter(int32_t trackIndex) override;
    // Charges; Idle once the PickTreasureData's treasure has an owner (or is gone), its room holds
    // no treasure any more (or is gone; the monster then remembers it has been in the room), or
    // the monster carries a treasure. Touching the treasure or the room normally ends the descent
    // from outside first.
    void DoProcess() override;
    // Stops descending.
    void DoExit() override;

private:
    // Whether the record of this entry named a treasure and a room: one that has been destroyed
    // since reads as none but still ends the descent.
    bool namedTreasure_ = false;
    bool namedRoom_ = false;
};

}  // namespace Fsm
