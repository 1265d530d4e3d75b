// SawBlade: the trap that cuts every monster in its zone each time its action counter fills.
#pragma once

#include <glm/glm.hpp>

#include "battle/traps/Trap.h"

class Monster;

class SawBlade : public Trap {
public:
    // The cut effect's size, and how far towards the monster from the body it shows (units).
    static constexpr float kCutFxScale = 0.7f;
    static constexpr float kCutFxReach = 0.6f;

    SawBlade() = default;
    SawBlade(const SawBlade& other) = default;

    // The base, then a full counter and idle.
    void Activate(const TrapData& trapData, glm::vec3 pos) override;
    // idle (charge, then cut), stun and die.
    void SetAIState() override;

    // One cut of every activating monster in the zone, each with the row's cut effect.
    void Burst();

private:
    void PlayCutFx(const Monster& monster) const;
};
