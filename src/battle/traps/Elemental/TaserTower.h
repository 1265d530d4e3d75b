// TaserTower: the hanging trap that, once charged, throws lightning at the monsters of its zone
// nearest to it (as many as its row's strike count, at least one): each strike hurts and stuns.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "battle/traps/Trap.h"
#include "engine/core/Ref.h"

class Monster;

class TaserTower : public Trap {
public:
    // The targets of the current shot, nearest first (chosen when the shot starts).
    std::vector<engine::Ref<Monster>> _cTargets;

    TaserTower() = default;
    // A copy (a template instance) takes no targets.
    TaserTower(const TaserTower& other) : Trap(other) {}

    // The base, then a full counter and idle (forced).
    void Activate(const TrapData& trapData, glm::vec3 pos) override;
    void DeActivate() override;
    // idle (charge, then CheckAction), attack (the attack played once, then the counter emptied;
    // its end back to idle), stun and die.
    void SetAIState() override;
    // The attack's hit event: the strikes, unless the attack was cut short or the battle is over.
    void attack_hit_01() override;

    // A monster in the zone and a full counter: the zone's monsters by distance become the
    // targets, then Fire.
    void CheckAction();
    // Into attack.
    void Fire();
    // One lightning at each target still activating, in order, up to strikeCount; each plays the
    // row's hit sound.
    void OnShot();

    // Strikes per shot: the row's second option cut to an integer, at least 1.
    int32_t strikeCount() const;
    // Seconds of stun a strike gives (the trap's STAT_Stun), before the monster's resistance.
    float stunDuration() const;

private:
    void OnAttackEnd();
};
