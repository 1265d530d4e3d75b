// MeteorSpawner: the meteor perk's unit, dropping meteors at random points in a timed loop.
// Made once from the template "MeteorSpawner"; every level of the perk re-sets and restarts it.
#pragma once

#include "battle/world/Unit.h"

class MeteorSpawner : public Unit {
public:
    static constexpr const char* TEMPLATE = "MeteorSpawner";

    // damage: user-skill damage of a meteor; cdMin..cdMax: seconds between meteors.
    virtual void Set(float damage, float cdMin, float cdMax) = 0;
    // (Re)starts the drop loop from its first wait.
    virtual void Activate() = 0;

protected:
    MeteorSpawner() { kind = Kind::skillUnit; }
    MeteorSpawner(const MeteorSpawner& other) = default;
};
