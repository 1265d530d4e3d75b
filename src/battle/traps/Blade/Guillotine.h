// Guillotine: a blade that drops half a second after it senses a monster, hitting whoever is still
// under it when it lands.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "battle/traps/Trap.h"

class Monster;

class Guillotine : public Trap {
public:
    float attackDelay = 0.5f;      // seconds of game time from sensing to the drop's wind-up
    float attackDelayTick = 0.0f;  // seconds waited so far in attackWait

    Guillotine() = default;
    Guillotine(const Guillotine& other)
        : Trap(other), attackDelay(other.attackDelay), attackDelayTick(other.attackDelayTick) {}

    // The base, a full counter and idle (forced).
    void Activate(const TrapData& trapData, glm::vec3 pos) override;
    // idle, attackWait, attack, reload, stop, stun and die.
    void SetAIState() override;

    // A full counter and a monster in the zone: the wait before the drop starts, the counter empty.
    void TryAction();
    // The blade's hit (the attack animation's event): OnBurst.
    void attack_hit_01() override;
    // Every activating monster still in the zone that passes the filter shows the row's action
    // effect and takes the trap's damage.
    void OnBurst();

    bool halted() const { return _halted; }

protected:
    // The row's action effect at a struck monster's body.
    virtual void BurstFx(const std::string& fxId, glm::vec3 pos);

private:
    bool Over() const;
    // The state's animation ended: to `next`, unless the trap has left `from` since (stun, stage
    // end, recycle).
    void OnAnimEnd(TrapAI::State from, TrapAI::State next);

    bool _halted = false;  // entered die since activation
};
