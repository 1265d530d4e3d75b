// Thorn: spikes that stab every monster over them when one steps in, then cool down.
#pragma once

#include <glm/glm.hpp>

#include "battle/traps/Trap.h"

class Monster;

class Thorn : public Trap {
public:
    Thorn() = default;
    Thorn(const Thorn& other) : Trap(other) {}

    // The base, a full counter, idle (forced), and every monster entering the zone switches it on.
    void Activate(const TrapData& trapData, glm::vec3 pos) override;
    // idle, attack, stop, stun and die.
    void SetAIState() override;

    // A monster stepped in: while alive and idle the spikes come out, full counter or not.
    void OnSwitch(Monster* monster);
    // Some monster stands in the zone: OnSwitch.
    void CheckOnPushing();
    // The stab: every activating monster in the strike box that passes the filter takes the
    // trap's damage (one hit per overlapping collider).
    void attack_hit_01() override;
    // End of the attack animation: a worn-out thorn is destroyed, any other one cools down.
    void OnAttackEnd();

    bool halted() const { return _halted; }

private:
    bool Over() const;

    bool _halted = false;  // entered die since activation
};
