// LowestHeal: the search for the most wounded monster and its heal.
#include "battle/world/SkillUnit/LowestHeal.h"

#include <vector>

#include "battle/world/BattleEntity.h"
#include "battle/world/Logic_Battle.h"
#include "battle/world/Monster.h"
#include "battle/world/SkillUnit/SkillUnitFx.h"
#include "battle/world/StageBase.h"
#include "data/tables/Monster.h"
#include "engine/core/Object.h"

void LowestHeal::Build(engine::Object& root) {
    root.AddComponent<LowestHeal>();
}

void LowestHeal::Activate(glm::vec3 position) {
    Skill::Activate(position);
    Burst();
}

Monster* LowestHeal::FindLowest() const {
    Unit* owner = data.owner.Get();
    StageBase* stage = SkillUnitFx::Stage();
    if (owner == nullptr || stage == nullptr) return nullptr;
    // Copied: the finder's list is the scratch list of its next query.
    const std::vector<Unit*> found =
        stage->finder.GetUnitsInDistance(Unit::Kind::monster, owner->position(), range());
    Monster* lowest = nullptr;
    float lowestRatio = 1.0f;  // a monster at full health is never chosen
    for (Unit* unit : found) {
        Monster* monster = SkillUnitFx::MonsterOf(unit);
        const BattleEntity* battle = monster != nullptr ? monster->battle.Get() : nullptr;
        if (battle == nullptr) continue;
        const float ratio = battle->GetHpRatio();
        if (ratio < lowestRatio) {
            lowestRatio = ratio;
            lowest = monster;
        }
    }
    return lowest;
}

void LowestHeal::Burst() {
    if (Monster* monster = FindLowest()) {
        const Tables::Monster::Data* row = monster->tbl();  // a missing row is logged there
        const int32_t grade = row != nullptr ? row->grade : 0;
        const float fraction = power() / 100.0f * Logic_Battle::In()->GetHealBlanceWithMonsterGrade(grade);
        monster->battle->RecoverHp(fraction);
        engine::Transform* body = monster->body();
        SkillUnitFx::ShowHit(data.tbl(), body != nullptr ? body : &monster->Owner()->Tf(),
                             row != nullptr ? row->fxSize : 1.0f);
    }
    Recycle();
}
