// MergeShotBullet: the shot's circling, its flight at a monster, its hit and its jump.
#include "battle/traps/MergeShot/MergeShotBullet.h"

#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "app/pools/PoolFactory.h"
#include "battle/traps/TrapKit.h"
#include "battle/world/GD/DamagableData.h"
#include "battle/world/GD/IDamagable.h"
#include "battle/world/GTimer.h"
#include "battle/world/GameRect.h"
#include "battle/world/StageBase.h"
#include "battle/world/StageHolder.h"
#include "battle/world/StageMan.h"
#include "data/tables/Bullet.h"
#include "data/tables/GameConfig.h"
#include "engine/base/Maths.h"
#include "engine/core/Object.h"
#include "foundation/LogEx.h"

namespace {

constexpr glm::vec3 kDepthAxis(0.0f, 0.0f, 1.0f);

// The unit itself may take the damage, or else a component on its object; null when neither does.
// The unit must not be null.
GD::IDamagable* DamageReceiver(Unit* unit) {
    if (auto* self = dynamic_cast<GD::IDamagable*>(unit)) return self;
    const engine::Object* object = unit->Owner();
    return object != nullptr ? object->GetComponent<GD::IDamagable>() : nullptr;
}

}  // namespace

MergeShotBullet::MergeShotBullet(const MergeShotBullet& other)
    : Bullet(other), orbitSpeed(other.orbitSpeed), orbitTarget(other.orbitTarget), bulletId(other.bulletId) {}

void MergeShotBullet::Activate(const BulletAffectData& affectData, glm::vec3 startPos, glm::vec3 endPoint,
                               Dir dir) {
    Bullet::Activate(affectData, startPos, endPoint, dir);
    if (isRecycled()) return;  // no usable row: the shot ended at once
    state = State::idle;
}

// The listener is told before the chain is dropped, so it can still read this shot's targets and
// count. Resetting _targets gives up only this shot's share: the list lives on while a shot it
// jumped to holds it.
void MergeShotBullet::DeActivate() {
    Bullet::DeActivate();
    state = State::idle;
    if (onRemoved) {
        // Cleared before the call: the listener may recycle its container, which must not hear
        // this shot twice.
        std::function<void(MergeShotBullet*)> removed = std::move(onRemoved);
        onRemoved = nullptr;
        removed(this);
    }
    _targets.reset();
    _chainCount = 0;
}

void MergeShotBullet::Move() {
    if (state == State::idle) {
        // At 200 degrees per second, a frame of 0.02 s turns the shot by 4 degrees.
        const float degrees = orbitSpeed * GTimer::dt();
        SetPosition(engine::Maths::RotateAround(position(), orbitTarget, kDepthAxis, degrees));
        // The shot turns by the same step as it moves round, so it keeps the same side towards the
        // centre.
        SetRotation(engine::Maths::AngleAxis(degrees, kDepthAxis) * rotation());
        return;
    }
    Bullet::Move();
}

// Call it after Activate, which sets the state back to circling. The target joins the list before
// the hit, so the later jump already leaves it out.
void MergeShotBullet::Shoot(Unit* target) {
    data.target = target;
    state = State::shoot;
    if (!_targets) _targets = std::make_shared<std::vector<engine::Ref<Unit>>>();
    _targets->emplace_back(target);
}

// The unit that was touched is ignored: the damage goes to the monster the shot was sent at. If
// that one is no longer activating, there is no damage or effect, but the shot may still jump.
void MergeShotBullet::Hit(Unit* /*colUnit*/) {
    if (isHitted || isRecycled()) return;
    Unit* unit = data.target.Get();
    if (unit != nullptr && unit->IsActivating()) {
        if (GD::IDamagable* receiver = DamageReceiver(unit)) {
            receiver->TakeDamage(GD::DamagableData::New(data.damage, Owner(), GD::FxType::normal,
                                                        GD::DmgType::userSkill, GD::RangeType::range, {}));
            isHitted = true;
        }
        BurstFx();
        HitSfx();
    }
    // The jump must come before Recycle, whose DeActivate clears the list and the count that Chain
    // reads. A container's shot starts with 2 and passes on 1, the next passes on 0, and the third
    // doesn't jump: at most three monsters in one chain.
    if (_chainCount > 0) {
        --_chainCount;
        Chain();
    }
    Recycle();
}

void MergeShotBullet::OnTrapRemoved() {
    if (state == State::idle) Recycle();
}

void MergeShotBullet::Chain() {
    StageMan* stageMan = StageMan::In();
    StageBase* stage = stageMan != nullptr ? stageMan->stage.Get() : nullptr;
    if (stage == nullptr) return;
    Finder::Units ignores;
    if (_targets) {
        ignores.reserve(_targets->size());
        // Units that no longer exist give null and are left out.
        for (const engine::Ref<Unit>& aimed : *_targets)
            if (Unit* unit = aimed.Get()) ignores.push_back(unit);
    }
    Unit* next = stage->finder.GetNearestUnitWithoutIgnores(Unit::Kind::monster, position(), ignores,
                                                            kChainDistance, GameRect::Get());
    if (next == nullptr) return;

    const Tables::BulletData* row = Tables::Bullet::Get(bulletId);
    // The row's prefab name wins; without a row or a name, the bullet id serves as the template
    // name.
    const std::string& prefab = row != nullptr && !row->prefabName.empty() ? row->prefabName : bulletId;
    Bullet* taken = PoolFactory::GenerateBullet<>(prefab, TrapKit::Holder(&StageHolder::bulletHolder));
    auto* shot = dynamic_cast<MergeShotBullet*>(taken);
    if (shot == nullptr) {
        if (taken != nullptr) taken->Recycle();
        LogEx::E(Log::Battle, "MergeShotBullet: the template {0} is no merge shot; no jump", prefab);
        return;
    }
    shot->Init(bulletId);
    shot->SetOrbitTarget(next->position());
    shot->SetChainCount(_chainCount);
    // The list is shared, not copied, so the third shot of a chain avoids both monsters aimed at
    // before it.
    shot->SetTargets(_targets);
    BulletAffectData affect;
    // The share comes off at each jump: with a share of 0.2, 100 damage becomes 80 and then 64.
    affect.damage = data.damage * (1.0f - GameConfig::InOrDefault().mergeShotBounceDmgReduce);
    affect.lv = 0;
    // The new shot starts where this one hit. It gets no onRemoved listener, so the container
    // neither counts it nor waits for it.
    shot->Activate(affect, position(), glm::vec3(0.0f), Dir::left);
    // A shot that ended inside Activate is already back in its pool and must not be sent.
    if (!shot->isRecycled()) shot->Shoot(next);
}
