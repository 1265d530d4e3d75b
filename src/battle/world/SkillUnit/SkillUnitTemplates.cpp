// SkillUnitTemplates: the list of the monster skill units' and projectiles' templates.
#include "battle/world/SkillUnit/SkillUnitTemplates.h"

#include "battle/traps/Bullet/Bullet.h"
#include "battle/world/SkillUnit/GoblinEngineerBulletSkill.h"
#include "battle/world/SkillUnit/LowestHeal.h"
#include "battle/world/SkillUnit/QueenBombWormBullet.h"
#include "battle/world/SkillUnit/QueenBurst.h"
#include "battle/world/SkillUnit/SelfHeal.h"
#include "battle/world/SkillUnit/StoneWormBullet.h"
#include "battle/world/SkillUnit/StunHit.h"
#include "battle/world/SkillUnit/Summon.h"

// Pairs each template path with the function that assembles that template's root object, for the
// registry to take as one list. The stone worm's shot is assembled here as well: its behaviour
// comes from a plain Bullet, and the marker is added to the same root afterwards. The marker
// itself has no layerMask, which BuildBullet sets, so it cannot be that function's type argument.
void StoneWormBullet::Build(engine::Object& root) {
    SkillUnitTemplates::BuildBullet<Bullet>(root);
    root.AddComponent<StoneWormBullet>();
}

TemplateRegistry::List SkillUnitTemplates::List() {
    // A new unit or projectile needs its own entry here to be part of the list.
    return {
        {Summon::TEMPLATE, &Summon::Build},
        {SelfHeal::TEMPLATE, &SelfHeal::Build},
        {LowestHeal::TEMPLATE, &LowestHeal::Build},
        {StunHit::TEMPLATE, &StunHit::Build},
        {QueenBurst::TEMPLATE, &QueenBurst::Build},
        {GoblinEngineerBulletSkill::TEMPLATE, &GoblinEngineerBulletSkill::Build},
        {QueenBombWormBullet::TEMPLATE, &QueenBombWormBullet::Build},
        {StoneWormBullet::TEMPLATE, &StoneWormBullet::Build},
    };
}
