// BladeTemplates: the trap templates of the blade and spike kinds: "Thorn", "BottomBlade",
// "Guillotine" and "ThornWall".
#pragma once

#include "app/TemplateRegistry.h"

class BladeTemplates {
public:
    // Sensing zones (width, height in units), standing on the trap's foot: the spikes and the
    // guillotine cover their own tile, the floor blade sweeps a little past it. The guillotine
    // hangs from the ceiling, so its zone reaches down from its holder to the floor it serves
    // (TrapFactory::HangingZoneSize); its height here is the one a standing layout would use.
    static constexpr float kThornZoneWidth = 1.0f;
    static constexpr float kThornZoneHeight = 1.0f;
    static constexpr float kBladeZoneWidth = 1.4f;
    static constexpr float kBladeZoneHeight = 0.8f;
    static constexpr float kGuillotineZoneWidth = 1.0f;
    static constexpr float kGuillotineZoneHeight = 1.4f;

    // Thorn (zone and a strike box of the same size), BottomBlade and Guillotine (zones), and
    // ThornWall with the plain wall's trigger box, pushing layer and solid box.
    static TemplateRegistry::List List();
};
