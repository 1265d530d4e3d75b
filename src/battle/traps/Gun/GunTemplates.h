// GunTemplates: the templates of the gun traps (MachineGun, TeleportGun, HoneycombRocket) and of
// their projectiles (MachineGunBullet, TeleportGunBullet, BeeBullet) for the "Trap" and "Bullet"
// pools.
#pragma once

#include "app/TemplateRegistry.h"

class GunTemplates {
public:
    static constexpr const char* BulletFolder = "Prefabs/Battle/Bullet/";

    // Reach of the guns' sensing zones (world units, centred on the trap; every gun hangs from the
    // ceiling and its zone reaches down to the floor below it).
    static constexpr float kZoneWidth = 7.2f;  // two tiles to each side
    static constexpr float kHoneycombZoneWidth = 9.0f;
    // Radius of a projectile's touch trigger (world units).
    static constexpr float kShotRadius = 0.15f;

    static TemplateRegistry::List List();
};
