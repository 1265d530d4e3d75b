// Fsm::GameOver: the end of the stage. It never ends.
#pragma once

#include "battle/world/Fsm/FSMState.h"

namespace Fsm {

class GameOver : public FSMState {
protected:
    // Plays idle, looped; nothing else happens until the monster is recycled.
    void DoEnter(int32_t trackIndex) override;
};

}  // namespace Fsm
