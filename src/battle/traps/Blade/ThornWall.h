// ThornWall: a wall that blocks like the plain wall and hurts whoever strikes it in melee.
#pragma once

#include "battle/traps/Wall/Wall.h"

class ThornWall : public Wall {
public:
    ThornWall() = default;
    ThornWall(const ThornWall& other) : Wall(other) {}

    // A melee strike first hurts its attacker (when it takes damage) with the wall's damage, then
    // reaches the wall's own handling; ranged hits only reach the wall's handling. True when the
    // wall was destroyed.
    bool TakeDamage(GD::DamagableData affect) override;
};
