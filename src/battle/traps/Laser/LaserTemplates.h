// LaserTemplates: the laser gun's trap template (named as its trap rows' prefabName gives it) and
// its beam's skill template "Laser".
#pragma once

#include "app/TemplateRegistry.h"

class LaserTemplates {
public:
    // The gun's zone, in units: two tiles to each side; the gun hangs from its tile's ceiling
    // holder and its zone reaches down to the floor below (TrapFactory::HangingZoneSize).
    static constexpr float kZoneWidth = 7.2f;
    // The head turns under the holder, the barrel along its +x.
    static constexpr float kHeadDrop = 0.85f;

    // LaserGun and the skill Laser.
    static TemplateRegistry::List List();
};
