// GunFire: the gun traps' shot, animation names, aiming and effects.
#include "battle/traps/Gun/GunFire.h"

#include <cmath>

#include "app/effects/ParticleFx.h"
#include "app/pools/PoolFactory.h"
#include "app/sound/SoundMan.h"
#include "battle/traps/Bullet/Bullet.h"
#include "battle/traps/Trap.h"
#include "battle/world/StageHolder.h"
#include "battle/world/StageMan.h"
#include "data/tables/Bullet.h"
#include "engine/core/Object.h"
#include "foundation/LogEx.h"

namespace GunFire {

namespace {

constexpr float kRadToDeg = 57.29578f;

engine::Object* Holder(engine::Ref<engine::Object> StageHolder::*field) {
    StageMan* stageMan = StageMan::In();
    StageHolder* holders = stageMan != nullptr ? stageMan->holders.Get() : nullptr;
    return holders != nullptr ? (holders->*field).Get() : nullptr;
}

}  // namespace

Bullet* Shoot(Trap& trap, Unit* target, const engine::Object* muzzle, int32_t lv) {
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
    affect.damage = trap.data.damage();
    affect.lv = lv;
    const glm::vec3 start = muzzle != nullptr ? muzzle->Tf().Position() : trap.position();
    bullet->Activate(affect, start, glm::vec3(0.0f), Bullet::Dir::left);
    return bullet;
}

std::string AnimName(const Trap& trap, TrapAI::State state) {
    const Tables::TrapAnim::Data* row = trap.data.tblAnim();
    if (row == nullptr) return {};
    switch (state) {
        case TrapAI::State::idle:
            return row->idle;
        case TrapAI::State::attack:
            return row->attack;
        case TrapAI::State::stun:
            return row->stun;
        case TrapAI::State::stop:
            return row->stop;
        default:
            return {};
    }
}

float DirectionAngle(glm::vec3 from, glm::vec3 to) {
    return std::atan2(to.y - from.y, to.x - from.x) * kRadToDeg;
}

glm::quat AboutDepth(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f));
}

glm::vec3 AimPoint(const Unit& unit) {
    const engine::Transform* body = unit.body();
    return body != nullptr ? body->Position() : unit.position();
}

void PlayFx(const std::string& fxId, glm::vec3 pos, float angle) {
    if (fxId.empty()) return;
    ParticleFx* fx = PoolFactory::GenerateFx(fxId, Holder(&StageHolder::fxHolder), true);
    if (fx == nullptr) return;
    fx->Activate(pos, 0.0f);
    fx->SetRotation(AboutDepth(angle));
}

void PlaySfx(const std::string& soundId) {
    if (soundId.empty()) return;
    if (SoundMan* sound = SoundMan::In()) sound->PlaySfx(soundId, 0, false);
}

}  // namespace GunFire
