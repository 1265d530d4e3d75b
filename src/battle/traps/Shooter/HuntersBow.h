// HuntersBow: a trap that shoots a piercing, knocking-back arrow straight ahead once a monster
// stands on the side it faces; after each shot it recharges in reload and draws again in stop.
#pragma once

#include <glm/glm.hpp>

#include "battle/traps/Trap.h"
#include "engine/core/Ref.h"

class HuntersBow : public Trap {
public:
    engine::Ref<engine::Object> trfFire;  // the muzzle: arrows start at its position

    // The base, then a forced idle and a full counter.
    void Activate(const TrapData& trapData, glm::vec3 pos) override;
    void DeActivate() override { Trap::DeActivate(); }
    // idle, attack, reload, stop, stun and die.
    void SetAIState() override;
    void attack_hit_01() override { Fire(); }

    // With a full counter and a monster of the zone on the facing side: Action.
    void TryAction();
    // To attack, the counter emptied.
    void Action();
    // The attack event: an arrow ahead with the Knockback stat as power for the row's skill_opt1
    // seconds, shown with the look of the merge level.
    void Fire();
};
