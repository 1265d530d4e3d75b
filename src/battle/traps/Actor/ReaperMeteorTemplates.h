// ReaperMeteorTemplates: the templates of the reaper and meteor perk units ("ReaperSpawner",
// "MeteorSpawner", made by the perk manager), of the reaper ("Reaper", in the "Skill" pool) and
// of the meteor ("MeteorBullet", in the "Bullet" pool).
#pragma once

#include "app/TemplateRegistry.h"

class ReaperMeteorTemplates {
public:
    static constexpr const char* kActorFolder = "Prefabs/Battle/Actor/";

    // The meteor's impact box, units: wide enough for a monster standing beside the mark, tall
    // enough to reach the ground floor's walkers from the impact height.
    static constexpr float kImpactWidth = 2.0f;
    static constexpr float kImpactHeight = 1.6f;

    static TemplateRegistry::List List();
};
