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
    // The band a straight shot (the bow's arrow, the flower soldier's seed) sweeps along its floor,
    // in units over the floor: from a walker's knees (its body box is 0 to 1 over its feet) to
    // the belly of a flyer at the top of its cruise (its feet 1.5 to 2 over the floor, a little
    // more while it settles). The shot leaves the muzzle at the band's middle, its trigger as tall
    // as the band, so that a kind that targets flyers as well as walkers meets both.
    static constexpr float kStraightBandBottom = 0.2f;
    static constexpr float kStraightBandTop = 2.6f;
    static constexpr float kStraightMuzzleY = (kStraightBandBottom + kStraightBandTop) * 0.5f;
    static constexpr float kStraightShotWidth = 0.3f;
    // The floor-standing zones reach the band's top: what they sense, the shot can meet.
    static constexpr float kZoneHeight = kStraightBandTop;
    // Radius of an aimed projectile's touch trigger (world units).
    static constexpr float kShotRadius = 0.15f;
    // Looks of the arrow, one per merge level.
    static constexpr int kArrowLooks = 3;

    static TemplateRegistry::List List();
};
