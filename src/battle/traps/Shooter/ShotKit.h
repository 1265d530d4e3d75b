// ShotKit: what the shooting traps share: the shot of the trap row's projectile from a muzzle in a
// direction, their state animations, and a check that a callback still belongs to the state that
// started it.
#pragma once

#include <cstdint>

#include "battle/traps/Bullet/Bullet.h"
#include "battle/traps/TrapAI/State.h"
#include "battle/traps/TrapRenderEntity.h"

class Trap;
class Unit;
namespace engine {
class Object;
}

namespace ShotKit {

// Takes the template of the trap row's projectile (its bulletId's prefabName) from the "Bullet"
// pool under the stage's bullet holder, gives it the row id and fires it from the muzzle (the trap
// without one) at target (may be null) with the trap's damage and the level given, end point zero.
// None, logged, when the row, its projectile row or the pool's template is missing.
Bullet* Shoot(Trap& trap, Unit* target, const engine::Object* muzzle, int32_t lv, Bullet::Dir dir);

// The direction a trap shooting straight ahead fires in.
Bullet::Dir Ahead(const Trap& trap);

// The trap's animation of the state (its TrapAnim row's name), with the callback at its end.
void PlayAnim(Trap& trap, TrapAI::State state, bool isLoop, TrapRenderEntity::Action onComplete = nullptr);

// The trap's AI is in the state. Animation ends and events check it: the stage's end puts a trap in
// die while its attack may still be playing, and that attack must neither shoot nor lead on.
bool IsIn(const Trap& trap, TrapAI::State state);

}  // namespace ShotKit
