// GunTemplates: the templates of the gun traps (MachineGun, TeleportGun, HoneycombRocket) and of
// their projectiles (MachineGunBullet, TeleportGunBullet, BeeBullet) for the "Trap" and "Bullet"
// pools.
#pragma once

#include "app/TemplateRegistry.h"

class GunTemplates {
public:
    static constexpr const char* BulletFolder = "Prefabs/Battle/Bullet/";

    // Reach of the guns' sensing zones (world units, centred on the trap, resting on its floor).
    static constexpr float kZoneWidth = 7.2f;  // two tiles to each side
    static constexpr float kHoneycombZoneWidth = 9.0f;
    static constexpr float kZoneHeight = 1.8f;
    // Radius of a projectile's touch trigger (world units).
    static constexpr float kShotRadius = 0.15f;

    static TemplateRegistry::List List();
};
