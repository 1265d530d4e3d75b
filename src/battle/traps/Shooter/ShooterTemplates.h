// ShooterTemplates: the templates of the shooting traps (RifleSpider, HuntersBow, FlowerSoldier)
// and of their projectiles (RifleSpiderBullet, HuntersBowBullet, FlowerSoldierBullet) for the
// "Trap" and "Bullet" pools.
#pragma once

#include "app/TemplateRegistry.h"

class ShooterTemplates {
public:
    static constexpr const char* BulletFolder = "Prefabs/Battle/Bullet/";

    // Widths of the sensing zones (world units, centred on the trap, resting on its floor; the
    // rifle spider's hangs from the ceiling down to its floor): twice the reach of each kind's
    // Range stat.
    static constexpr float kRifleZoneWidth = 10.0f;
    static constexpr float kBowZoneWidth = 16.0f;
    static constexpr float kFlowerZoneWidth = 10.0f;
    static constexpr float kZoneHeight = 1.8f;
    // Radius of a projectile's touch trigger (world units).
    static constexpr float kShotRadius = 0.15f;
    // Looks of the arrow, one per merge level.
    static constexpr int kArrowLooks = 3;

    static TemplateRegistry::List List();
};
