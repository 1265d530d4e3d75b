// RifleSpider: a trap that aims at the nearest monster of its zone and fires one slowing shot per
// full charge, its head turned towards the target when the attack starts.
#pragma once

#include <glm/glm.hpp>

#include "battle/traps/Trap.h"
#include "engine/core/Ref.h"

class RifleSpider : public Trap {
public:
    engine::Ref<Unit> target;             // the nearest monster in the zone, refreshed every frame
    engine::Ref<engine::Object> fireTrf;  // the muzzle: shots start at its position
    engine::Ref<engine::Object> headTrf;  // the head that turns to the target

    // The base, then a full counter and a forced idle.
    void Activate(const TrapData& trapData, glm::vec3 pos) override;
    void DeActivate() override { Trap::DeActivate(); }
    // The base (the current state), then CheckTarget.
    void Process() override;
    // idle, attack, stun and die.
    void SetAIState() override;
    void attack_hit_01() override { Fire(); }

    void CheckTarget();
    // The counter is full and the target is set and activating.
    bool IsAttackable() const;
    // The attack event: one shot at an activating target with the slow of the Slow stat for the
    // row's bulletOpt1 seconds; with the target gone, back to idle without a shot.
    void Fire();
    void RotateHead();
    // Turns the part about the depth axis to the direction towards the target plus 90 degrees.
    void LookAtTarget(engine::Object& part);
};
