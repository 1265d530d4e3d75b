// TrapKit: the helpers the trap kinds share.
#include "battle/traps/TrapKit.h"

#include "app/effects/ParticleFx.h"
#include "app/pools/PoolFactory.h"
#include "battle/traps/Trap.h"
#include "battle/world/StageBase.h"
#include "battle/world/StageHolder.h"
#include "battle/world/StageMan.h"
#include "data/tables/Bullet.h"
#include "engine/core/Object.h"
#include "foundation/LogEx.h"

namespace TrapKit {

// Gives the trap kinds access to the running stage and the pools that tolerates missing links.
// Holder goes from StageMan to its holder set and reads the slot picked by the member pointer,
// with null for a gap anywhere on the way; PlayFx and Shoot pass its result to PoolFactory with
// their request. PlayFx, Shoot and MeleeHit keep no state here.
engine::Object* Holder(engine::Ref<engine::Object> StageHolder::*field) {
    StageMan* stageMan = StageMan::In();
    StageHolder* holders = stageMan != nullptr ? stageMan->holders.Get() : nullptr;
    return holders != nullptr ? (holders->*field).Get() : nullptr;
}

// Without a stage the answer is false, so a trap outside one is not held back by this check.
bool IsStageEnded() {
    StageMan* stageMan = StageMan::In();
    const StageBase* stage = stageMan != nullptr ? stageMan->stage.Get() : nullptr;
    return stage != nullptr && stage->state == StageBase::State::End;
}

ParticleFx* PlayFx(const std::string& fxId, glm::vec3 pos, float scale) {
    if (fxId.empty()) return nullptr;
    ParticleFx* fx = PoolFactory::GenerateFx(fxId, Holder(&StageHolder::fxHolder), true);
    if (fx == nullptr) return nullptr;
    // Scaling comes before activation, so the effect starts at its requested size.
    if (scale != 1.0f) fx->SetScale(scale);
    fx->Activate(pos, 0.0f);
    return fx;
}

GD::DamagableData MeleeHit(float damage, engine::Object* attacker, GD::FxType fxType) {
    return GD::DamagableData::New(damage, attacker, fxType, GD::DmgType::normal, GD::RangeType::melee, "");
}

// Both table lookups come before the pool call, so a failed lookup never leaves a bullet taken and
// unused. The projectile row supplies the prefab name for the pool, while the trap row's bulletId
// tells the bullet which projectile to be.
Bullet* Shoot(Trap& trap, Unit* target, const engine::Object* muzzle, int32_t lv, Bullet::Dir dir) {
    const Tables::Trap::Data* row = trap.data.tblTrap();
    if (row == nullptr) return nullptr;  // the table logs the missing row
    const Tables::BulletData* shot = Tables::Bullet::Get(row->bulletId);
    if (shot == nullptr) {
        LogEx::E(Log::Battle, "Trap {0}: bulletId {1} names no projectile", trap.data.trapId, row->bulletId);
        return nullptr;
    }
    Bullet* bullet = PoolFactory::GenerateBullet<>(shot->prefabName, Holder(&StageHolder::bulletHolder));
    if (bullet == nullptr) return nullptr;  // logged by the pool
    bullet->Init(row->bulletId);
    Bullet::BulletAffectData affect;
    affect.target = target;
    affect.attacker = &trap;
    // The damage is read at the moment of firing and put in the record as a plain number. The
    // level beside it comes from the caller, not from the trap's data.
    affect.damage = trap.data.damage();
    affect.lv = lv;
    const glm::vec3 start = muzzle != nullptr ? muzzle->Tf().Position() : trap.position();
    bullet->Activate(affect, start, glm::vec3(0.0f), dir);
    return bullet;
}

}  // namespace TrapKit
