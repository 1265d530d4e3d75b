// Sniper: the sniper perk's unit, a reticle that drifts onto monsters in view and shoots them.
// The perk manager makes it once from the template "Sniper" and only updates its numbers later.
#pragma once

#include <glm/vec3.hpp>

#include "battle/world/Unit.h"

class Sniper : public Unit {
public:
    static constexpr const char* TEMPLATE = "Sniper";

    // Placed at pos and starts looking for targets.
    virtual void Activate(glm::vec3 pos) = 0;
    // Damage of a shot (user-skill damage, percent of the target's MaxHp) and seconds between shots.
    virtual void Set(float damage, float coolDown) = 0;

protected:
    Sniper() { kind = Kind::skillUnit; }
    Sniper(const Sniper& other) = default;
};
