// ShotKit: the shooting traps' shot, animations and state check.
#include "battle/traps/Shooter/ShotKit.h"

#include <utility>

#include "app/pools/PoolFactory.h"
#include "battle/traps/Gun/GunFire.h"
#include "battle/traps/Trap.h"
#include "battle/world/StageHolder.h"
#include "battle/world/StageMan.h"
#include "data/tables/Bullet.h"
#include "engine/core/Object.h"
#include "foundation/LogEx.h"

namespace ShotKit {

namespace {

engine::Object* BulletHolder() {
    StageMan* stageMan = StageMan::In();
    StageHolder* holders = stageMan != nullptr ? stageMan->holders.Get() : nullptr;
    return holders != nullptr ? holders->bulletHolder.Get() : nullptr;
}

}  // namespace

Bullet* Shoot(Trap& trap, Unit* target, const engine::Object* muzzle, int32_t lv, Bullet::Dir dir) {
    const Tables::Trap::Data* row = trap.data.tblTrap();
    if (row == nullptr) return nullptr;  // the table logs the missing row
    const Tables::BulletData* shot = Tables::Bullet::Get(row->bulletId);
    if (shot == nullptr) {
        LogEx::E(Log::Battle, "Trap {0}: bulletId {1} names no projectile", trap.data.trapId, row->bulletId);
        return nullptr;
    }
    Bullet* bullet = PoolFactory::GenerateBullet<>(shot->prefabName, BulletHolder());
    if (bullet == nullptr) return nullptr;  // logged by the pool
    bullet->Init(row->bulletId);
    Bullet::BulletAffectData affect;
    affect.target = target;
    affect.attacker = &trap;
    affect.damage = trap.data.damage();
    affect.lv = lv;
    const glm::vec3 start = muzzle != nullptr ? muzzle->Tf().Position() : trap.position();
    bullet->Activate(affect, start, glm::vec3(0.0f), dir);
    return bullet;
}

Bullet::Dir Ahead(const Trap& trap) {
    return trap.isFacingRight ? Bullet::Dir::right : Bullet::Dir::left;
}

void PlayAnim(Trap& trap, TrapAI::State state, bool isLoop, TrapRenderEntity::Action onComplete) {
    if (TrapRenderEntity* drawing = trap.render.Get())
        drawing->PlayAnim(GunFire::AnimName(trap, state), isLoop, std::move(onComplete));
}

bool IsIn(const Trap& trap, TrapAI::State state) {
    const TrapAI::TrapAIEntity* brain = trap.ai.Get();
    return brain != nullptr && brain->curState == state;
}

}  // namespace ShotKit
