// BlinkTrap: a skill kind with no behaviour of its own (empty start and per-frame steps); kept so
// that a design row may name it, though no part of the game places one.
#pragma once

#include "battle/traps/Skill/Skill.h"

class BlinkTrap : public Skill {
public:
    BlinkTrap() = default;
    BlinkTrap(const BlinkTrap& other) = default;

    void OnStart() override {}
    void OnUpdate() override {}
};
