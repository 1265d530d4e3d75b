// RifleSpiderBullet: the hit on its own target, its slow and its burst that follows the target.
#include "battle/traps/Shooter/RifleSpiderBullet.h"

#include "app/effects/ParticleFx.h"
#include "app/pools/PoolFactory.h"
#include "battle/traps/TrapKit.h"
#include "battle/world/Buff/Kind.h"
#include "battle/world/GD/DamagableData.h"
#include "battle/world/Logic_Battle.h"
#include "battle/world/StageHolder.h"
#include "battle/world/StageMan.h"
#include "engine/core/Object.h"

namespace {

// Settles a contact against the target stored in the projectile's record, whichever unit was
// touched: damage, slow, burst effect, then the return to the pool. BurstFx reads data.target and
// the projectile's position, so it runs before Recycle.
engine::Object* EffectHolder() {
    return TrapKit::Holder(&StageHolder::fxHolder);
}

}  // namespace

void RifleSpiderBullet::Hit(Unit* /*colUnit*/) {
    // One flight can bring several contacts; after a landed hit the later ones end here, with
    // neither damage nor sound.
    if (isHitted) return;
    Unit* target = data.target.Get();
    if (target != nullptr && target->IsActivating()) {
        Logic_Battle* rules = Logic_Battle::In();
        rules->AffectDamage(target, GD::DamagableData::New(data.damage, Owner(), GD::FxType::normal,
                                                           GD::DmgType::normal, GD::RangeType::range, {}));
        // Asked a second time because the damage just dealt may have ended the target.
        if (target->IsActivating())
            rules->AffectBuff(Buff::Kind::Slow, _slowPower, _slowDuration, this, target,
                              Buff::BuffTag::Duplicate | Buff::BuffTag::Timeout);
        BurstFx();
        isHitted = true;
        Recycle();
    }
    HitSfx();
}

void RifleSpiderBullet::BurstFx() {
    const Tables::BulletData* row = tbl();
    if (row == nullptr || row->burstFx.empty()) return;
    ParticleFx* fx = PoolFactory::GenerateFx(row->burstFx, EffectHolder(), true);
    if (fx == nullptr) return;  // logged by the pool
    fx->Activate(FxPosition(), 0.0f);
    const Unit* target = data.target.Get();
    // Without a target or body the burst still plays, staying where it was activated.
    const engine::Transform* body = target != nullptr ? target->body() : nullptr;
    if (body != nullptr) fx->SetFollow(&body->Owner());
}
