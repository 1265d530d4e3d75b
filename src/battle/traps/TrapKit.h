// TrapKit: what every trap kind reaches for: the stage's holders, whether the stage has ended,
// pooled effects, the melee hit record and the shot of the trap row's projectile.
#pragma once

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "battle/traps/Bullet/Bullet.h"
#include "battle/world/GD/DamagableData.h"
#include "engine/core/Ref.h"

class ParticleFx;
class StageHolder;
class Trap;
class Unit;
namespace engine {
class Object;
}

namespace TrapKit {

// One of the played stage's holders, or null without a stage.
engine::Object* Holder(engine::Ref<engine::Object> StageHolder::*field);
// Whether the played stage has ended: traps stop acting then.
bool IsStageEnded();
// The effect from its pool under the effect holder, scaled and activated at the position; null for
// an empty id or a missing effect.
ParticleFx* PlayFx(const std::string& fxId, glm::vec3 pos, float scale = 1.0f);
// A melee hit of the trap kinds: normal damage type, no hit effect.
GD::DamagableData MeleeHit(float damage, engine::Object* attacker, GD::FxType fxType);
// The trap row's projectile from the "Bullet" pool, carrying the trap's damage at the level, fired
// from the muzzle (the trap without one) at the target; null when the row names none.
Bullet* Shoot(Trap& trap, Unit* target, const engine::Object* muzzle, int32_t lv, Bullet::Dir dir);

}  // namespace TrapKit
