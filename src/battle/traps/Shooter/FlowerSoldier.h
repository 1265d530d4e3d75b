// FlowerSoldier: a trap that fires bursts of straight shots ahead once a monster stands on the side
// it faces: one shot per attack animation, with a pause (stop) between them, then a recharge.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "battle/traps/Trap.h"
#include "engine/core/Ref.h"

class FlowerSoldier : public Trap {
public:
    int32_t curBullet = 0;                // shots left in the running burst
    engine::Ref<engine::Object> trfFire;  // the muzzle: shots start at its position

    // Shots per burst: the current row's bulletOpt1 cut to an integer (0 without a row). The count
    // is tested only after a shot, so a burst holds at least one.
    int32_t _bulletCount() const;

    // The base, then a forced idle and a full counter.
    void Activate(const TrapData& trapData, glm::vec3 pos) override;
    void DeActivate() override { Trap::DeActivate(); }
    // idle, attack, stop and die.
    void SetAIState() override;
    void attack_hit_01() override { Fire(); }

    // With a full counter and a monster of the zone on the facing side: Action.
    void CheckAction();
    // To attack, the counter emptied.
    void Action();
    // The attack event: one shot straight ahead.
    void Fire();
    void Reload() { curBullet = _bulletCount(); }
};
