// SkillUnitFx: owner lookup, holders and the Skill-table effects of the monster skill units.
#include "battle/world/SkillUnit/SkillUnitFx.h"

#include "app/effects/ParticleFx.h"
#include "app/pools/PoolFactory.h"
#include "battle/world/Monster.h"
#include "battle/world/StageBase.h"
#include "battle/world/StageHolder.h"
#include "battle/world/StageMan.h"
#include "battle/world/Unit.h"
#include "data/tables/Skill.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace SkillUnitFx {

namespace {

// Shared by the two holder getters below. The stage manager and its holders are looked up afresh
// on each call, so no pointer is kept from one scene to the next.
StageHolder* Holders() {
    StageMan* stageMan = StageMan::In();
    return stageMan != nullptr ? stageMan->holders.Get() : nullptr;
}

}  // namespace

// Tries the cast first, so a unit that is itself a monster is returned without a component search.
// The search covers a unit that merely shares its object with a monster.
Monster* MonsterOf(Unit* unit) {
    if (unit == nullptr) return nullptr;
    if (auto* monster = dynamic_cast<Monster*>(unit)) return monster;
    engine::Object* object = unit->Owner();
    return object != nullptr ? object->GetComponent<Monster>() : nullptr;
}

StageBase* Stage() {
    StageMan* stageMan = StageMan::In();
    return stageMan != nullptr ? stageMan->stage.Get() : nullptr;
}

engine::Object* EffectHolder() {
    StageHolder* holders = Holders();
    return holders != nullptr ? holders->fxHolder.Get() : nullptr;
}

engine::Object* MonsterHolder() {
    StageHolder* holders = Holders();
    return holders != nullptr ? holders->monsterHolder.Get() : nullptr;
}

void ShowBurst(const Tables::SkillData* row, glm::vec3 position) {
    // An empty effect id means the row has no burst, so the pool is not asked for one.
    if (row == nullptr || row->burstFx.empty()) return;
    // The pool may give no effect; the skill then goes on without it.
    if (ParticleFx* fx = PoolFactory::GenerateFx(row->burstFx, EffectHolder(), true))
        fx->Activate(position, 0.0f);
}

void ShowHit(const Tables::SkillData* row, engine::Transform* target, float scale) {
    if (row == nullptr || row->hitFx.empty() || target == nullptr) return;
    ParticleFx* fx = PoolFactory::GenerateFx(row->hitFx, EffectHolder(), true);
    if (fx == nullptr) return;
    // Places the effect at the target before it begins to follow, so it starts in the right spot.
    fx->Activate(target->Position(), 0.0f);
    fx->SetScale(scale);
    // Follows the object that owns the transform, so the effect moves along with the target.
    fx->SetFollow(&target->Owner());
}

}  // namespace SkillUnitFx
