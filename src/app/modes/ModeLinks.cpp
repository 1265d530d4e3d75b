// ModeLinks: the scene set-ups' port.
#include "app/modes/ModeLinks.h"

#include "foundation/Port.h"

ModeLinks& ModeLinks::In() {
    return Port<ModeLinks>::In();
}

engine::Camera* ModeLinks::WorldCamera() {
    return In().StageCamera();
}
