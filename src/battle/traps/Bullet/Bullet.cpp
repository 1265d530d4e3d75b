// Bullet: the projectile base's flight (five move types), its end rules and its hit.
#include "battle/traps/Bullet/Bullet.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <glm/gtc/quaternion.hpp>

#include "app/OutPoolMan.h"
#include "app/Velmora/PoolingSystem/PoolMan.h"
#include "app/effects/ParticleFx.h"
#include "app/pools/PoolFactory.h"
#include "app/sound/SoundMan.h"
#include "battle/traps/TrapKit.h"
#include "battle/world/GD/DamagableData.h"
#include "battle/world/GTimer.h"
#include "battle/world/Logic_Battle.h"
#include "battle/world/StageHolder.h"
#include "battle/world/StageMan.h"
#include "engine/base/Random.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "foundation/LogEx.h"

namespace {

// Flies a pooled projectile from activation to its return to the pool, steered by its table row.
// Each frame's step first applies the lose-target rule and the distance limit, and moves only if
// both let the flight go on. Arrival and trigger touches both lead to Hit, which deals the damage,
// recycles the projectile and shows the burst. The recycled flag ties this together: activation
// clears it, Recycle sets it, and steps and touches do nothing while it is set.
constexpr float kRadToDeg = 57.29578f;

engine::Object* EffectHolder() {
    return TrapKit::Holder(&StageHolder::fxHolder);
}

void PlaySound(const std::string& soundId) {
    if (soundId.empty()) return;
    if (SoundMan* sound = SoundMan::In()) sound->PlaySfx(soundId, 0, false);
}

glm::quat AboutDepth(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f));
}

}  // namespace

// The row pointer is kept only while the table's generation is unchanged, because a reload may
// replace the rows. Init clears it too, so a new id is looked up afresh.
const Tables::BulletData* Bullet::tbl() const {
    const uint64_t generation = Tables::Bullet::Generation();
    if (_row != nullptr && _rowGeneration == generation) return _row;
    // A missing row is not kept, so it is looked up (and logged) each time as before.
    _row = Tables::Bullet::Get(_id);
    _rowGeneration = generation;
    return _row;
}

float Bullet::_curveHeight() const {
    const Tables::BulletData* row = tbl();
    return row != nullptr ? row->curveHeight : 0.0f;
}

float Bullet::_speed() const {
    const Tables::BulletData* row = tbl();
    return row != nullptr ? row->speed : 0.0f;
}

void Bullet::Activate(const BulletAffectData& affectData, glm::vec3 startPos, glm::vec3 endPoint, Dir dir) {
    data = affectData;
    _posStart = startPos;
    SetPosition(startPos);
    _actionTime = 0.0f;
    _curvePoint = startPos;
    _nonTargetEndPoint = endPoint;
    _randOffset = engine::Random::InsideUnitSphere();
    _dir = dir;
    isHitted = false;
    // Added only when coming out of the pool, so activating again in mid-flight does not add it
    // twice. The flag must be cleared before the row checks below, or their Recycle would return
    // at once.
    if (_isRecycled) OutPoolMan::In()->Add(this);
    _isRecycled = false;

    // A shot without a usable row would fly by nothing: a design-table error, so it ends here.
    const Tables::BulletData* row = tbl();  // a missing row is logged by the table
    if (row == nullptr) {
        Recycle();
        return;
    }
    const std::optional<MOVE_TYPE> moveType = engine::TryParseEnum<MOVE_TYPE>(row->moveType);
    if (!moveType) {
        LogEx::E(Log::Table, "Bullet {0}: moveType {1} is not a move type", _id, row->moveType);
        Recycle();
        return;
    }
    _moveType = *moveType;
    PlaySound(row->sfxFire);
}

void Bullet::DeActivate() {
    data.target = nullptr;
    data.attacker = nullptr;
    data.damage = 0.0f;
}

void Bullet::Recycle() {
    if (_isRecycled) return;
    // Set before the rest, so a nested call returns early and the projectile is put into the pool
    // once.
    _isRecycled = true;
    // Kept for FxPosition, because Hit shows its burst after recycling.
    _lastPosition = position();
    DeActivate();
    OutPoolMan::In()->Remove(this);
    Velmora::PoolingSystem::PoolMan::In()->Put<Bullet>(kPoolKey, this);
}

void Bullet::Step() {
    if (_isRecycled) return;
    if (tbl() == nullptr) {  // the row went away with a table reload
        Recycle();
        return;
    }
    if (!CheckLoseTarget()) return;
    if (!CheckLimitDistnaceOut()) return;
    Move();
}

glm::vec3 Bullet::AimPoint() const {
    // A target that is still set is followed even when it is no longer targetable; whether that
    // ends the flight is up to CheckLoseTarget.
    if (const Unit* target = data.target.Get()) {
        const engine::Transform* body = target->body();
        return body != nullptr ? body->Position() : target->position();
    }
    return _nonTargetEndPoint;
}

bool Bullet::HasLiveTarget() const {
    const Unit* target = data.target.Get();
    return target != nullptr && target->IsTargetable();
}

void Bullet::Move() {
    const float dt = GTimer::dt();
    switch (_moveType) {
        case MOVE_TYPE::Arc: {
            const glm::vec3 aim = AimPoint();
            // Rebuilt each frame because the aim may move. The arc peaks below this control point:
            // from (0,0) to (4,0) with height 2 it is (2,2), and the curve at t = 0.5 reaches y =
            // 1.
            _curvePoint = glm::vec3((_posStart.x + aim.x) * 0.5f, _posStart.y + _curveHeight(), 0.0f);
            _RotateAndMoveNext(Bezier(_posStart, _curvePoint, aim, _actionTime));
            // Speed is progress per second here, not units: at speed 2 an arc takes half a second
            // whatever its length.
            _actionTime = std::min(1.0f, _actionTime + dt * _speed());
            if (_actionTime >= 1.0f) Arrived();
            break;
        }
        case MOVE_TYPE::Linear: {
            const glm::vec3 aim = AimPoint();
            LinearLookAt(aim);
            const glm::vec3 here = position();
            const float step = dt * _speed() * _speefOffset;
            const float distance = glm::length(aim - here);
            // Snaps to the aim instead of overshooting: with a step of 0.12 and 0.1 left it lands
            // exactly, and the test below reports the arrival in the same frame. A distance of 0
            // never reaches the division.
            if (distance <= step || distance <= 0.0f)
                SetPosition(aim);
            else
                SetPosition(here + (aim - here) * (step / distance));
            if (glm::length(aim - position()) < kArriveDistance) Arrived();
            break;
        }
        case MOVE_TYPE::Horizon: {
            // Up and down shots travel to the right as well.
            const float side = _dir == Dir::left ? -1.0f : 1.0f;
            // There is no arrival test for this move; a touch, the distance limit or the
            // lose-target rule has to end it.
            SetPosition(position() + glm::vec3(side * dt * _speed() * _speefOffset, 0.0f, 0.0f));
            break;
        }
        case MOVE_TYPE::Vertical:
            break;
        case MOVE_TYPE::Override:
            OverrideMove();
            break;
        default:
            LogEx::W(Log::Battle, "wrong moveType {0}", static_cast<int32_t>(_moveType));
            break;
    }
}

bool Bullet::CheckLoseTarget() {
    const Tables::BulletData* row = tbl();
    if (row == nullptr || row->loseTarget == MoveLoseTarget::None) return true;
    if (HasLiveTarget()) return true;
    if (row->loseTarget == MoveLoseTarget::SearchTarget) {
        // The base SearchTarget returns null, so under this rule a kind without its own search
        // disappears.
        if (SearchTarget() != nullptr) return true;  // the kind has taken the new target
        Disappear();
        return false;
    }
    // False is returned even if the row's disappear rule keeps the projectile, so Move is skipped
    // and it hangs in place.
    Disappear();
    return false;
}

bool Bullet::CheckLimitDistnaceOut() {
    const Tables::BulletData* row = tbl();
    if (row == nullptr || row->limitOver == BulletLimitDistanceOver::None || row->limitDistance <= 0.0f)
        return true;
    // Measured straight from the start, not along the path: with a limit of 5, a shot at exactly 5
    // flies on and one at 5.1 disappears.
    if (glm::length(position() - _posStart) > row->limitDistance &&
        row->limitOver == BulletLimitDistanceOver::Disappear) {
        Disappear();
        return false;
    }
    return true;
}

void Bullet::Disappear() {
    const Tables::BulletData* row = tbl();
    if (row == nullptr) return;
    switch (row->disappear) {
        case BulletDisappear::Burst:
            BurstFx();
            Recycle();
            break;
        case BulletDisappear::Recycle:
            Recycle();
            break;
        case BulletDisappear::None:
        default:
            break;  // stays where it is until the stage ends
    }
}

void Bullet::Hit(Unit* colUnit) {
    if (isHitted) return;
    // With neither a touched unit nor a target, nothing is damaged and isHitted stays false, but
    // the projectile still recycles and bursts.
    Unit* unit = colUnit != nullptr ? colUnit : data.target.Get();
    if (unit != nullptr) {
        // Built before Recycle, which clears the damage and the target.
        GD::DamagableData record = GD::DamagableData::New(data.damage, Owner(), GD::FxType::normal,
                                                          GD::DmgType::normal, GD::RangeType::range, {});
        Logic_Battle::In()->AffectDamage(unit, record);
        isHitted = true;
        HitSfx();
    }
    Recycle();
    BurstFx();
}

void Bullet::BurstFx() {
    const Tables::BulletData* row = tbl();
    if (row == nullptr || row->burstFx.empty()) return;
    if (ParticleFx* fx = PoolFactory::GenerateFx(row->burstFx, EffectHolder(), true))
        fx->Activate(FxPosition(), 0.0f);
}

void Bullet::HitSfx() {
    const Tables::BulletData* row = tbl();
    if (row != nullptr) PlaySound(row->hitSfx);
}

void Bullet::Arrived() {
    Hit(nullptr);
    // A kind's Hit may keep the projectile for the lose-target rule; with the target gone and a
    // rule of None it would arrive (and sound its hit) again every frame until the stage ends.
    if (!_isRecycled && !HasLiveTarget()) Recycle();
}

void Bullet::OnTouch(engine::Collider& other) {
    if (_isRecycled) return;
    const Tables::BulletData* row = tbl();
    if (row == nullptr || row->onTrigger == BulletOnTrigger::None) return;
    if (!layerMask.Contains(other.Layer())) return;
    engine::Object* object = other.Owner();
    Unit* unit = object != nullptr ? object->GetComponent<Unit>() : nullptr;
    if (unit == nullptr || !unit->IsActivating()) return;
    Unit* target = data.target.Get();
    if (row->onTrigger == BulletOnTrigger::SameTargetHit) {
        // Other units are flown through; without a target nothing matches, so no touch hits.
        if (unit == target) Hit(target);
        return;
    }
    // Any activating unit on the layers triggers the hit, but a set target receives it; the
    // touched unit is damaged only when there is none.
    Hit(target != nullptr ? target : unit);
}

glm::vec3 Bullet::Bezier(glm::vec3 a, glm::vec3 b, glm::vec3 c, float t) {
    const float u = 1.0f - t;
    return u * u * a + 2.0f * u * t * b + t * t * c;
}

void Bullet::_RotateAndMoveNext(glm::vec3 target) {
    // Taken before SetPosition, after which the difference would be zero.
    const glm::vec3 motion = target - position();
    SetPosition(target);
    if (motion.x == 0.0f && motion.y == 0.0f) return;  // no direction to turn along
    // Rotation 0 means moving up: motion (0,1) gives 90 - 90 = 0, and motion (1,0) gives -90.
    SetRotation(AboutDepth(std::atan2(motion.y, motion.x) * kRadToDeg - 90.0f));
}

void Bullet::_LookTarget(glm::vec3 target, float angleOffset) {
    const glm::vec3 toward = target - position();
    if (toward.x == 0.0f && toward.y == 0.0f) return;
    SetRotation(AboutDepth(std::atan2(toward.y, toward.x) * kRadToDeg + angleOffset));
}
