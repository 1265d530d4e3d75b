// ExplosiveTemplates: the templates of the exploding traps, named after their classes as the trap
// rows' prefabName gives them: "Mine", "IceMine" and "IceBomb".
#pragma once

#include "app/TemplateRegistry.h"

class ExplosiveTemplates {
public:
    // The mines arm on their own tile (the zone, width and height in units, standing on the trap's
    // foot) and blow a wider box, so that a monster that walked on during the fuse is still caught.
    static constexpr float kArmZoneWidth = 2.1f;
    static constexpr float kArmZoneHeight = 1.6f;
    static constexpr float kBurstWidth = 3.0f;
    static constexpr float kBurstHeight = 1.6f;
    // The ice bomb's blast circle, radius in units around its body.
    static constexpr float kIceBombRange = 2.0f;

    static TemplateRegistry::List List();
};
