// TeleportGun: a trap that fires one shot at a time at the nearest sensed monster; its shot may
// send a common monster away to the top of the map (TeleportGunBullet).
#pragma once

#include <glm/glm.hpp>

#include "battle/traps/Trap.h"
#include "battle/traps/TrapRenderEntity.h"
#include "engine/core/Ref.h"

class TeleportGun : public Trap {
public:
    engine::Ref<Unit> target;             // the nearest monster in the zone, refreshed every frame
    engine::Ref<engine::Object> fireTrf;  // the muzzle: the shot and its flash start there
    engine::Ref<engine::Object> headTrf;  // the head that turns to the target

    // The base, then a full counter and a forced idle.
    void Activate(const TrapData& trapData, glm::vec3 pos) override;
    // The base (the current state), then CheckTarget.
    void Process() override;
    // idle, attack, stun and die.
    void SetAIState() override;
    void attack_hit_01() override { Fire(); }

    void CheckTarget();
    // The counter is full and the target is activating.
    bool IsAttackable() const;
    // The attack event: one shot carrying the row's teleport chance (bulletOpt1, percent) at an
    // activating target, with the muzzle flash; else back to idle.
    void Fire();
    // The row's actionFx at the muzzle, turned towards the target.
    void MuzzleFx();
    // The head's rotation about the depth axis: the direction to the target.
    void RotateHead();

private:
    void PlayAnim(TrapAI::State state, bool isLoop, TrapRenderEntity::Action onComplete = nullptr);
    // The stage's end stops a trap in die while its attack animation may still be playing: its
    // event and its end must not shoot or bring the trap back to idle.
    bool IsAttacking() const;
};
