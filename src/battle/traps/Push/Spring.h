// Spring: the trap that, when a monster steps on it, waits a moment and then launches the monsters
// standing on it into the air, a limited number per jump. Each jump spends one use; the spring is
// destroyed at the end of the jump that spent its last one.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "battle/traps/Trap.h"

class Monster;

class Spring : public Trap {
public:
    float shotDelay = 0.5f;    // seconds of game time between the step and the jump
    int32_t callbackIdx = -1;  // the pending delayed call, -1 when none

    Spring() = default;
    // A copy (a template instance) has no call pending.
    Spring(const Spring& other) : Trap(other), shotDelay(other.shotDelay) {}

    // The base, then a full counter, idle and the zone's enter callback.
    void Activate(const TrapData& trapData, glm::vec3 pos) override;
    // The pending call cancelled, then the base.
    void DeActivate() override;
    // idle (when charged, a monster on it sets it off), action_01 (the wait before the jump),
    // attack (the jump, then OnEndAttack), stop (the recharge), stun and die (the battle is over:
    // the pending jump is cancelled).
    void SetAIState() override;
    // The attack's hit event: the launch.
    void attack_hit_01() override { OnBurst(); }

    // In idle, into action_01; nothing for a spring without uses or hit points left.
    void OnSwitch(Monster* monster);
    // A monster already on the spring sets it off.
    void CheckOnPushing();
    // One use spent; then every activating monster over the burst area that passes the target
    // filter is hurt and, when it lives on, launched, until the row's first option (at least one)
    // have been launched. Monsters killed by the hit do not count.
    void OnBurst();
    void Jump(Monster* monster);
    // The jump over: into stop, unless the worn-out spring was destroyed.
    void OnEndAttack();

private:
    bool Over() const;
    void CancelShot();

    bool _halted = false;
};
