// HuntersBowBullet: the piercing hit, its knockback and the arrow's look per merge level.
#include "battle/traps/Shooter/HuntersBowBullet.h"

#include "battle/world/GD/DamagableData.h"
#include "battle/world/Logic_Battle.h"
#include "engine/render/SpriteRenderer.h"

// The direction is turned into the sign of the push: a power of 5 stays 5 for an arrow flying
// right and becomes -5 for one flying left.
void HuntersBowBullet::SetData(float power, float duration) {
    _isRight = _dir == Dir::right;
    _knockbackPower = _isRight ? power : -power;
    _knockbackDuration = duration;
    // Level 1 uses entry 0. A level of 0 gives -1, which is rejected before the cast to an
    // unsigned index.
    const int32_t index = data.lv - 1;
    engine::SpriteRenderer* drawing = render.Get();
    if (drawing != nullptr && index >= 0 && static_cast<size_t>(index) < spGrades.size())
        drawing->SetSprite(spGrades[static_cast<size_t>(index)]);
}

void HuntersBowBullet::Hit(Unit* colUnit) {
    if (colUnit != nullptr && colUnit->IsActivating()) {
        Logic_Battle* rules = Logic_Battle::In();
        rules->AffectDamage(colUnit, GD::DamagableData::New(data.damage, Owner(), GD::FxType::normal,
                                                            GD::DmgType::normal, GD::RangeType::range, {}));
        // Asked again because the damage just dealt may have ended the unit, and only a survivor
        // is pushed.
        if (colUnit->IsActivating())
            rules->AffectCC(CCKind::Knockback, this, colUnit, _knockbackDuration, _knockbackPower);
    }
    BurstFx();
    HitSfx();
}
