// SelfHeal: the owner's heal and its burst effect.
#include "battle/world/SkillUnit/SelfHeal.h"

#include "battle/world/BattleEntity.h"
#include "battle/world/Monster.h"
#include "battle/world/SkillUnit/SkillUnitFx.h"
#include "engine/core/Object.h"

// Heals the owner's monster and shows the burst at the unit, all inside activation, so the base
// placement must come first to give the effect its position.
void SelfHeal::Build(engine::Object& root) {
    root.AddComponent<SelfHeal>();
}

void SelfHeal::Activate(glm::vec3 position) {
    Skill::Activate(position);
    Burst();
}

void SelfHeal::Burst() {
    Monster* monster = SkillUnitFx::MonsterOf(data.owner.Get());
    if (monster != nullptr) {
        // RecoverHp takes a fraction: OptInt 25 becomes 0.25.
        if (BattleEntity* battle = monster->battle.Get()) battle->RecoverHp(power() / 100.0f);
        SkillUnitFx::ShowBurst(data.tbl(), position());
    }
    Recycle();
}
