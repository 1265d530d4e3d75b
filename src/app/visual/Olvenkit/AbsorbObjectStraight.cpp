// The straight kind of the fly-to-target prototype.
#include "app/visual/Olvenkit/AbsorbObjectStraight.h"

#include "engine/tween/TransformTweens.h"

namespace Olvenkit {

void AbsorbObjectStraight::OnEnterAppear() {
    fsm.Transition(State::Absorb);
}

void AbsorbObjectStraight::OnEnterAbsorb() {
    engine::TransformTweens::Move(Tf(), endPos, kMoveSeconds);
}

}  // namespace Olvenkit
