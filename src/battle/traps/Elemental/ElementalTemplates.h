// ElementalTemplates: the templates of the freeze, shock and flame traps (named after their
// classes, as the trap rows' prefabName gives them) and of their skills (named as the skill rows'
// prefabName gives them).
#pragma once

#include "app/TemplateRegistry.h"

class ElementalTemplates {
public:
    // Zones in units. The snowman's zone and blast area cover its own tile, standing on its foot.
    static constexpr float kSnowZoneWidth = 2.1f;
    static constexpr float kSnowZoneHeight = 1.6f;
    // The tower and the hell fire hang from the ceiling holder, 3.6 units over the floor: their
    // zones hang below them down to the floor, three tiles wide for the tower, one for the fire.
    static constexpr float kHangingZoneHeight = 3.6f;
    static constexpr float kTaserZoneWidth = 6.3f;
    static constexpr float kFireZoneWidth = 2.1f;
    // The hanging drawings sit this far below their skeleton's origin (the ceiling plate's height
    // in the skeletons): the drawing, its anchors and its HUD are lowered by it.
    static constexpr float kHangingDrop = 1.5f;

    // Snowman, TaserTower, HellFire and the skills TaserLightning and HellFireFlame.
    static TemplateRegistry::List List();
};
