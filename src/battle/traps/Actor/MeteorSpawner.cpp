// MeteorSpawner: the drop loop, the aim marker and the meteor's launch.
#include "battle/traps/Actor/MeteorSpawner.h"

#include "app/effects/ParticleFx.h"
#include "app/pools/PoolFactory.h"
#include "battle/traps/TrapKit.h"
#include "battle/world/StageHolder.h"
#include "battle/world/UserSkillMan.h"
#include "data/tables/GameConfig.h"
#include "data/tables/UserSkillEnums.h"
#include "engine/core/Object.h"
#include "foundation/LogEx.h"
#include "foundation/Rands.h"

// Runs the perk as one endless routine: wait, mark a point, wait for the aim, launch a pooled
// meteor at that point. Set only stores numbers; the loop reads the waits at the start of each
// round and the damage at launch, so a change reaches a running loop at its next read. Activate
// restarts the routine, and DeActivate stops it without touching meteors in flight.
bool MeteorSpawner::IsActivating() const {
    const engine::Object* object = Owner();
    return object != nullptr && object->ActiveInHierarchy() && IsActiveAndEnabled();
}

void MeteorSpawner::Init(const std::string& unitId) {
    _skillId = unitId;
}

void MeteorSpawner::Fin() {
    DeActivate();
    Unit::Fin();
}

void MeteorSpawner::Set(float damage, float cdMin, float cdMax) {
    _damage = damage;
    _cdMin = cdMin;
    _cdMax = cdMax;
}

void MeteorSpawner::Activate() {
    // Stopping first keeps two loops from running side by side when the unit is activated again.
    DeActivate();
    meteorDropCo = StartRoutine(MeteorDropCo());
}

void MeteorSpawner::DeActivate() {
    if (meteorDropCo) StopRoutine(meteorDropCo);
    meteorDropCo = engine::Routine();
}

engine::Routine MeteorSpawner::MeteorDropCo() {
    const float aimTime = kAimTime;
    for (;;) {
        // The aim time comes on top of this wait: with 3 and 5 set, launches follow each other
        // after about 5 to 7 seconds.
        co_await engine::wait::Seconds(Rands::Range(_cdMin, _cdMax));
        // Once the battle is over no more meteors fall: the loop ends where it stands.
        if (TrapKit::IsStageEnded()) co_return;
        const float width = GameConfig::InOrDefault().meteorWidth;
        // Picked once per round, so the marker and the later meteor share the same point.
        const glm::vec3 target(Rands::Range(-width, width), groundHeight, 0.0f);
        if (ParticleFx* aim = PoolFactory::GenerateFx(metheoAim, TrapKit::Holder(&StageHolder::fxHolder), true))
            aim->Activate(target, aimTime + 1.0f);
        if (UserSkillMan* perks = UserSkillMan::In()) perks->PlayEtcSfx(UserSkillKind::Meteor);
        co_await engine::wait::Seconds(aimTime);
        // The battle can end during the aim wait, so it is asked again before the launch.
        if (TrapKit::IsStageEnded()) co_return;
        GenerateMetheoBullet(target);
    }
}

Bullet* MeteorSpawner::GenerateMetheoBullet(glm::vec3 targetPos) {
    Bullet* bullet =
        PoolFactory::GenerateBullet<>(kBulletTemplate, TrapKit::Holder(&StageHolder::bulletHolder));
    if (bullet == nullptr) {
        LogEx::E(Log::Battle, "MeteorSpawner {0}: the \"Bullet\" pool has no {1}", _skillId, kBulletTemplate);
        return nullptr;
    }
    bullet->Init(bulletId);
    Bullet::BulletAffectData affect;
    affect.damage = _damage;
    affect.lv = 0;
    // For a target at (2, 6.4) the meteor starts at (7, 11.4) and so travels down and to the left.
    const glm::vec3 start = targetPos + glm::vec3(kDropOffsetX, kDropOffsetY, 0.0f);
    bullet->Activate(affect, start, targetPos, Bullet::Dir::left);
    // Only the newest meteor is remembered, so ClearBullet leaves earlier ones alone.
    meteorBullet = bullet;
    return bullet;
}

void MeteorSpawner::ClearBullet() {
    if (Bullet* bullet = meteorBullet.Get()) bullet->Recycle();
    meteorBullet = nullptr;
}
