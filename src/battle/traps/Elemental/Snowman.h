// Snowman: the trap that, once charged and with a monster in its zone, blasts cold over its area:
// every monster there takes its damage and is frozen for the trap's freeze time. The frost colossus
// rows use it too.
#pragma once

#include <glm/glm.hpp>

#include "battle/traps/Trap.h"

class Snowman : public Trap {
public:
    Snowman() = default;
    Snowman(const Snowman& other) = default;

    // The base, then a full counter and idle (forced).
    void Activate(const TrapData& trapData, glm::vec3 pos) override;
    // idle (charge, then CheckAction), attack (counter emptied, the attack played once, its end
    // back to idle), stun and die.
    void SetAIState() override;
    // The attack's hit event: the blast, unless the attack was cut short or the battle is over.
    void attack_hit_01() override;

    // A full counter and an activating monster in the zone: Attack.
    void CheckAction();
    // Into attack.
    void Attack();
    // The row's action effect at the trap, then every monster overlapping the blast area that
    // passes the trap's filter is hit (ice) and frozen for frozenDuration.
    void OnFreeze();

    // Seconds of freeze the trap gives (its STAT_Frozen), before the monster's resistance.
    float frozenDuration() const;

private:
    void OnAttackEnd();
};
