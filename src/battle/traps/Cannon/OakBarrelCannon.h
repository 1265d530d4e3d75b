// OakBarrelCannon: a trap without a sensing zone that lobs a barrel (OakBarrelCannonBullet) at a
// random monster anywhere on screen each time its action counter is full, then recharges in stop.
#pragma once

#include <glm/glm.hpp>

#include "battle/traps/Trap.h"
#include "battle/traps/TrapRenderEntity.h"
#include "engine/core/Ref.h"

class OakBarrelCannon : public Trap {
public:
    engine::Ref<engine::Object> trfFire;  // the muzzle: barrels start at its position
    engine::Ref<Unit> _target;            // the monster of the last shot

    // The base, then a forced idle and a full counter.
    void Activate(const TrapData& trapData, glm::vec3 pos) override;
    // idle, attack, stop, stun and die.
    void SetAIState() override;
    void attack_hit_01() override { Fire(); }

    // With a full counter and a monster on screen: Action. Never once the battle is over for it.
    void TryAction();
    // To attack, the counter emptied.
    void Action();
    // A random monster on screen becomes the target, and a barrel of the row's projectile is fired
    // at it from the muzzle; nothing when no monster is there.
    void Fire();

    // True once the trap entered die since its activation, or the stage being played has ended:
    // its attack end and its hit event then do nothing, also after a paralysis wears off later.
    bool IsBattleOver() const;

private:
    void PlayAnim(TrapAI::State state, bool isLoop, TrapRenderEntity::Action onComplete = nullptr);
    void OnAttackEnd();
    bool _halted = false;
};
