// LaserTemplates: the laser gun's trap template (named as its trap rows' prefabName gives it) and
// its beam's skill template "Laser".
#pragma once

#include "app/TemplateRegistry.h"

class LaserTemplates {
public:
    // The gun's zone, in units around its foot: two tiles to each side, one floor high.
    static constexpr float kZoneWidth = 7.2f;
    static constexpr float kZoneHeight = 1.8f;

    // LaserGun and the skill Laser.
    static TemplateRegistry::List List();
};
