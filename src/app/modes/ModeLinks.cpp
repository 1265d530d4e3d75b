// ModeLinks: the one set of install points of the scene set-ups.
#include "app/modes/ModeLinks.h"

ModeLinks& ModeLinks::In() {
    static ModeLinks links;
    return links;
}

engine::Camera* ModeLinks::WorldCamera() {
    const ModeLinks& links = In();
    return links.worldCamera ? links.worldCamera() : nullptr;
}
