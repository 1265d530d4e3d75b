// GoblinEngineerBulletSkill: the paralysing hit.
#include "battle/world/SkillUnit/GoblinEngineerBulletSkill.h"

#include "battle/world/Buff/Data.h"
#include "battle/world/GD/DamagableData.h"
#include "battle/world/GD/IDamagable.h"
#include "battle/world/Logic_Battle.h"
#include "battle/world/SkillUnit/SkillUnitTemplates.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

void GoblinEngineerBulletSkill::Build(engine::Object& root) {
    SkillUnitTemplates::BuildBullet<GoblinEngineerBulletSkill>(root);
}

void GoblinEngineerBulletSkill::Hit(Unit* /*colUnit*/) {
    if (isHitted) return;
    // Held by Ref: the damage may destroy the target, and the recycle forgets it.
    engine::Ref<Unit> target = data.target;
    if (target.Get() != nullptr && target->IsActivating()) {
        engine::Object* object = target->Owner();
        const bool damagable = dynamic_cast<GD::IDamagable*>(target.Get()) != nullptr ||
                               (object != nullptr && object->GetComponent<GD::IDamagable>() != nullptr);
        if (damagable) {
            Logic_Battle::In()->AffectDamage(
                target.Get(), GD::DamagableData::New(data.damage, Owner(), GD::FxType::normal,
                                                     GD::DmgType::normal, GD::RangeType::range, {}));
            isHitted = true;
        }
        // A trap the hit destroyed is no longer activating and gets no paralysis.
        if (target.Get() != nullptr && target->IsActivating())
            Logic_Battle::In()->AffectBuff(Buff::Kind::Paralysis, 0.0f, _skillData.duration, nullptr,
                                           target.Get(), Buff::BuffTag::Timeout);
        Recycle();
    }
    BurstFx();
    HitSfx();
}
