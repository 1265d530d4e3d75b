// Fsm::Teleport: the teleport active: the monster vanishes and reappears at the target.
#pragma once

#include <cstdint>

#include "battle/world/Fsm/FSMState.h"

namespace Fsm {

class Teleport : public FSMState {
public:
    int32_t delayCallbackId = -1;  // the pending appear step, -1 when none

protected:
    // Stops walking, makes the monster untargetable and plays skill_A once; at its end the
    // monster vanishes.
    void DoEnter(int32_t trackIndex) override;
    // Cancels a pending appear step; the monster is targetable again.
    void DoExit() override;

private:
    // Places the monster at the TeleportData's target and schedules the appear step after its
    // teleportDelay, in seconds of game time.
    void Vanish();
    // Plays skill_B once, then Idle.
    void Appear();
    void CancelPending();
    // This state is still the monster's current one: an animation's end that arrives after the
    // state was left does nothing.
    bool IsCurrent() const;
};

}  // namespace Fsm
