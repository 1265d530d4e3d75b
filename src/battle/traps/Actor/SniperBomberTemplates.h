// SniperBomberTemplates: the templates of the sniper and bomber perk units ("Sniper", "BomberMan",
// made by the perk manager) and of the bomber's bomb ("BomberManBullet", in the "Bullet" pool).
#pragma once

#include "app/TemplateRegistry.h"

class SniperBomberTemplates {
public:
    static constexpr const char* kActorFolder = "Prefabs/Battle/Actor/";

    // Size of the reticle's drawing, in pixels at 100 per unit.
    static constexpr int kReticlePixels = 90;

    static TemplateRegistry::List List();
};
