// GoblinEngineerBulletSkill: a monster's skill shot that damages its trap target and paralyses
// it for the payload's duration (seconds). Pooled in "Bullet".
#pragma once

#include "battle/traps/Bullet/BulletSkill.h"

namespace engine {
class Object;
}

class GoblinEngineerBulletSkill : public BulletSkill {
public:
    static constexpr const char* TEMPLATE = "Prefabs/Battle/Bullet/GoblinEngineerBulletSkill";

    GoblinEngineerBulletSkill() = default;
    GoblinEngineerBulletSkill(const GoblinEngineerBulletSkill& other) = default;

    // Once per flight, and only on the shot's own target (the touched unit is not used): while
    // the target stands it takes the bullet's damage and then, when it still stands, a Timeout
    // Paralysis of the payload's duration, and the shot recycles. The burst and hit sound show
    // whether or not the target was there; a shot whose target is gone is left to the lose-target
    // rule.
    void Hit(Unit* colUnit) override;

    static void Build(engine::Object& root);
};
