// ElementalKit: what the freeze, shock and flame traps share: the end of the battle for a trap
// (nothing acts once it is dying or the stage is over), their hit record and the stage's holders
// their effects and skills go under.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "battle/world/GD/DamagableData.h"

class Trap;
namespace engine {
class Object;
}

namespace ElementalKit {

// The trap entered its die state, or the stage being played has ended: its timed calls, hit
// events and strikes then do nothing, so nothing hurts or revives after the stars are counted.
bool IsOver(const Trap& trap);
// The stage being played has ended (false outside a stage).
bool IsStageOver();
// A melee hit of normal damage with the given look, from `attacker`.
GD::DamagableData MeleeHit(float damage, engine::Object* attacker, GD::FxType fxType);
// The effect by Fx id at a world position in the stage's effect holder; nothing for an empty id.
void PlayFx(const std::string& fxId, glm::vec3 pos);
// The stage's skill holder; null outside a stage.
engine::Object* SkillHolder();

}  // namespace ElementalKit
