// Fsm::EnterTreasure: inside the treasure room; the monster leaves with a treasure shortly after.
#pragma once

#include "battle/world/Fsm/FSMState.h"

namespace Fsm {

class EnterTreasure : public FSMState {
public:
    float stolenDelay = 0.5f;  // seconds of scaled game time before the treasure is taken out
    float elapsedDelay = 0;    // seconds of scaled game time spent in the room since the entry

protected:
    // Stands still playing idle looped; the delay starts over.
    void DoEnter(int32_t trackIndex) override;
    // Counts the delay; once stolenDelay is reached the monster steals.
    void DoProcess() override;

private:
    // Only while the monster is activating: the stage's treasure room hands it one treasure, then
    // Idle, facing the way out.
    void Steal();
};

}  // namespace Fsm
