// Fsm::Transport: a transporter ride: fade out, jump to the exit, fade in.
#pragma once

#include "battle/world/Fsm/FSMState.h"

namespace Fsm {

class TransportData;

class Transport : public FSMState {
protected:
    // Fades the monster out over the TransportData's disappearDelay (untargetable meanwhile when
    // the record says so), then arrives.
    void DoEnter(int32_t trackIndex) override;
    // Completes the running fade at once: left while fading out, the monster still arrives and
    // fades in; left while fading in, the fade's end asks for Idle inside the transition that is
    // leaving, so that transition enters Idle. Then the monster is targetable again.
    void DoExit() override;

private:
    // Only while the monster is activating: places it at the exit, lets a flyer fall when the
    // record says so, plays the exit effect and fades the monster in, then Idle and look.
    void Arrive(const TransportData& ride);
    void PlaceAtExit(const TransportData& ride);
};

}  // namespace Fsm
