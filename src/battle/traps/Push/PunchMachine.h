// PunchMachine: the trap that punches the ground monsters in front of it as soon as one is in its
// zone, knocking them back, then recharges. It spends no uses.
#pragma once

#include <glm/glm.hpp>

#include "battle/traps/Trap.h"
#include "engine/core/Ref.h"

class Punch;

class PunchMachine : public Trap {
public:
    engine::Ref<Punch> punch;  // the fist, set by the template

    PunchMachine() = default;
    PunchMachine(const PunchMachine& other) : Trap(other), punch(other.punch) {}

    // The base, then a full counter and idle.
    void Activate(const TrapData& trapData, glm::vec3 pos) override;
    void DeActivate() override;
    // idle (punch when the zone holds a monster), attack (the punch, then OnEndPunch), stop (the
    // recharge, its animation stretched over it), stun and die (the battle is over: no punch).
    void SetAIState() override;
    // The attack's hit event: the fist punches.
    void attack_hit_01() override { OnBurst(); }

    // In idle with a monster in the zone, on either side, into attack. The counter is not asked:
    // it is full after stop, and after a stun the machine punches at once.
    void CheckTargetAndAction();
    // The fist punches towards the side the machine faces.
    void OnBurst();
    // The punch over: into stop, unless the machine was destroyed.
    void OnEndPunch();

private:
    // The battle is over for this machine: it entered die since its activation, or the stage ended.
    bool Over() const;

    bool _halted = false;
};
