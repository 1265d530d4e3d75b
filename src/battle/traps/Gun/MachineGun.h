// MachineGun: a trap that fires bursts at the nearest sensed monster: one shot per attack
// animation, as many animations in a row as the trap row's bulletOpt1, its turret head turned
// towards the target when a burst starts.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "battle/traps/Trap.h"
#include "battle/traps/TrapRenderEntity.h"
#include "engine/core/Ref.h"

class MachineGun : public Trap {
public:
    engine::Ref<Unit> target;             // the nearest monster in the zone, refreshed every frame
    engine::Ref<engine::Object> fireTrf;  // the muzzle: shots start at its position
    engine::Ref<engine::Object> headTrf;  // the turret head that turns to the target
    int32_t _curBullet = 0;               // shots left in the running burst

    // Shots per burst: the current row's bulletOpt1 cut to an integer (0 without a row).
    int32_t maxBulletCount() const;

    // The base, then a full counter and a forced idle.
    void Activate(const TrapData& trapData, glm::vec3 pos) override;
    // The base (the current state), then CheckTarget.
    void Process() override;
    // idle, attack, stun and die.
    void SetAIState() override;
    // The base, then the burst refilled to the new level's count (a merge mid-burst goes on with it).
    void Merge() override;
    void attack_hit_01() override { Fire(); }

    void CheckTarget();
    // The counter is full and the target is activating.
    bool IsAttackable() const;
    // One more attack animation of the burst, or back to idle when no shot is left.
    void Shoot();
    // The attack event: one shot at an activating target, else back to idle.
    void Fire();
    // The head's rotation about the depth axis: the direction to the target plus 90 degrees.
    void RotateHead();
    void Reload() { _curBullet = maxBulletCount(); }

private:
    void PlayAnim(TrapAI::State state, bool isLoop, TrapRenderEntity::Action onComplete = nullptr);
    // The end of one attack animation: a shot counted down.
    void OnShotEnd();
    // The stage's end stops a trap in die while an attack animation may still be playing: its
    // event and its end must not shoot on or bring the trap back to idle.
    bool IsAttacking() const;
};
