// AreaTemplates: the templates of the area traps (named after their classes, as the trap rows'
// prefabName gives them) and of the flame thrower's flame skill.
#pragma once

#include "app/TemplateRegistry.h"

class AreaTemplates {
public:
    // The zones, in units around the trap's foot: a tile-wide zone for the saw, the vine and the
    // eruptor; the flame thrower's reaches two tiles to its front.
    static constexpr float kTileZoneWidth = 2.1f;
    static constexpr float kZoneHeight = 1.6f;
    static constexpr float kFlameZoneWidth = 4.2f;
    static constexpr float kFlameZoneFront = 1.6f;  // centre of the flame's zone ahead of the foot

    // SawBlade, SpineVine, VenomEruptor, FlameThrower and the skill Flame.
    static TemplateRegistry::List List();
};
