// SkillUnitFx: what the monster skill units share: the owner's monster, the stage's holders, and
// the Skill-table effects they show (the burst at a point, the hit on a target that it follows).
#pragma once

#include <string>

#include <glm/glm.hpp>

class Monster;
class Unit;
class StageBase;
namespace engine {
class Object;
class Transform;
}  // namespace engine
namespace Tables {
struct SkillData;
}

namespace SkillUnitFx {

// The monster of the unit: the unit itself, else the first one on its object; null for none.
Monster* MonsterOf(Unit* unit);
// The scene's stage, or null outside a battle.
StageBase* Stage();
// The parents the stage keeps for effects and monsters; null when the scene has none.
engine::Object* EffectHolder();
engine::Object* MonsterHolder();

// The row's burstFx at the position; nothing without a row or an effect id.
void ShowBurst(const Tables::SkillData* row, glm::vec3 position);
// The row's hitFx at the target, scaled by scale and following it; nothing without a row, an
// effect id or a target.
void ShowHit(const Tables::SkillData* row, engine::Transform* target, float scale);

}  // namespace SkillUnitFx
