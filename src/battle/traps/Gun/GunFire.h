// GunFire: what the gun traps share: the shot of the trap row's projectile from the muzzle, the
// animation names of their states, the turn of a part towards a point, and their effects.
#pragma once

#include <cstdint>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "battle/traps/TrapAI/State.h"

class Bullet;
class Trap;
class Unit;
namespace engine {
class Object;
}

namespace GunFire {

// Takes the template of the trap row's projectile (its bulletId's prefabName) from the "Bullet"
// pool under the stage's bullet holder, gives it the row id and fires it from the muzzle's position
// at the target with the trap's damage, the level given, end point zero and direction left. None,
// logged, when the row, its projectile row or the pool's template is missing.
Bullet* Shoot(Trap& trap, Unit* target, const engine::Object* muzzle, int32_t lv);

// The trap's animation row's name for the state (idle, attack, stun); empty without a row.
std::string AnimName(const Trap& trap, TrapAI::State state);

// Degrees, counter-clockwise from +x, of the direction from `from` to `to` in the screen plane.
float DirectionAngle(glm::vec3 from, glm::vec3 to);
glm::quat AboutDepth(float degrees);
// Where a shot at the unit aims: its body, or its root without one.
glm::vec3 AimPoint(const Unit& unit);

// The effect of the Fx row at pos in the stage's effect holder, turned about the depth axis by
// angle degrees; nothing for an empty id (a missing row or pool is logged by the pool).
void PlayFx(const std::string& fxId, glm::vec3 pos, float angle = 0.0f);
// The sound through the sound manager; nothing for an empty id.
void PlaySfx(const std::string& soundId);

}  // namespace GunFire
