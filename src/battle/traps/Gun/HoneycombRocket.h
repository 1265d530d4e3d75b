// HoneycombRocket: a trap that fires bursts of bees (BeeBullet), each at a random sensed monster:
// one bee per attack animation, as many animations in a row as the trap row's bulletOpt1. The bees
// wear the skin of the trap's merge level.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "battle/traps/Trap.h"
#include "battle/traps/TrapRenderEntity.h"
#include "engine/core/Ref.h"

class HoneycombRocket : public Trap {
public:
    engine::Ref<Unit> target;             // a random monster of the zone, drawn again every frame
    engine::Ref<engine::Object> fireTrf;  // the muzzle: the bees start at its position
    engine::Ref<engine::Object> headTrf;  // the launcher's head (not turned)
    int32_t _curBullet = 0;               // bees left in the running burst

    // Bees per burst: the current row's bulletOpt1 cut to an integer (0 without a row).
    int32_t maxBulletCount() const;

    // The base, then a full counter and a forced idle.
    void Activate(const TrapData& trapData, glm::vec3 pos) override;
    // The base (the current state), then CheckTarget.
    void Process() override;
    // idle, attack, stun and die.
    void SetAIState() override;
    void attack_hit_01() override { Fire(); }

    void CheckTarget();
    // The counter is full and the target is activating.
    bool IsAttackPossible() const;
    // One more attack animation of the burst, or back to idle when no bee is left.
    void Shoot();
    // The attack event: one bee at the current target when it is activating; none otherwise (the
    // burst still counts that animation).
    void Fire();
    void Reload() { _curBullet = maxBulletCount(); }

private:
    void PlayAnim(TrapAI::State state, bool isLoop, TrapRenderEntity::Action onComplete = nullptr);
    void OnShotEnd();
    // The stage's end stops a trap in die while an attack animation may still be playing: its
    // event and its end must not shoot on or bring the trap back to idle.
    bool IsAttacking() const;
};
