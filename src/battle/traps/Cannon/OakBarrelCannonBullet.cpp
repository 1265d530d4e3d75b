// OakBarrelCannonBullet: the barrel's rise, spin and homing flight, its new target on screen, and
// the bomb it leaves where it lands.
#include "battle/traps/Cannon/OakBarrelCannonBullet.h"

#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "app/pools/PoolFactory.h"
#include "battle/traps/Cannon/CannonSight.h"
#include "battle/traps/Skill/Skill.h"
#include "battle/traps/TrapKit.h"
#include "battle/world/GTimer.h"
#include "battle/world/StageHolder.h"
#include "battle/world/StageMan.h"
#include "data/tables/Skill.h"
#include "engine/base/Maths.h"
#include "engine/base/Random.h"
#include "foundation/LogEx.h"

namespace {

constexpr float kRadToDeg = 57.29578f;

engine::Object* SkillHolder() {
    return TrapKit::Holder(&StageHolder::skillHoler);
}

// The curve's factor at progress t; a curve the template left empty counts as 1 throughout.
float Factor(const engine::Curve& curve, float t) {
    return curve.Empty() ? 1.0f : curve.Evaluate(t);
}

}  // namespace

void OakBarrelCannonBullet::Activate(const BulletAffectData& affectData, glm::vec3 startPos,
                                     glm::vec3 endPoint, Dir dir) {
    Bullet::Activate(affectData, startPos, endPoint, dir);
    if (isRecycled()) return;  // no usable row: the shot ended at once
    // A pooled barrel keeps the angle it landed with; the rise must start straight up.
    SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    const size_t grade = static_cast<size_t>(data.lv - 1);
    if (engine::SpriteRenderer* sprite = render.Get();
        sprite != nullptr && data.lv >= 1 && grade < spGrades.size())
        sprite->SetSprite(spGrades[grade]);
    Transition(MoveState::rising);
}

void OakBarrelCannonBullet::Transition(MoveState moveState) {
    switch (moveState) {
        case MoveState::rising:
            _spinTime = engine::Random::Range(spinTimeRange.x, spinTimeRange.y);
            _spinTick = 0.0f;
            _startPos = position();
            _riseEndPos = position() + glm::vec3(0.0f, 1.0f, 0.0f) * riseDistance;
            break;
        case MoveState::homming:
            _homingTime = 0.0f;
            break;
        case MoveState::turning:
            break;
    }
    _moveState = moveState;
}

void OakBarrelCannonBullet::OverrideMove() {
    switch (_moveState) {
        case MoveState::rising:
            MoveRising();
            break;
        case MoveState::turning:
            MoveTurning();
            break;
        case MoveState::homming:
            Homming();
            break;
    }
}

void OakBarrelCannonBullet::MoveRising() {
    const float dt = GTimer::dt();
    const float climbed =
        riseDistance > 0.0f ? 1.0f - std::abs(_riseEndPos.y - position().y) / riseDistance : 1.0f;
    const float boost = Factor(riseBoostCurve, climbed);
    SetPosition(position() + Up() * (dt * (moveSpeed + boost * moveSpeed)));
    // Straight into the spin: the spin time drawn at the start of the rise is kept.
    if (position().y >= _riseEndPos.y) _moveState = MoveState::turning;
}

void OakBarrelCannonBullet::MoveTurning() {
    const float dt = GTimer::dt();
    const float t = _spinTime > 0.0f ? _spinTick / _spinTime : 1.0f;
    const float spin = Factor(spinCurve, t);
    // Loops away from the target's side, so the homing turn brings it back over the target.
    const float side = position().x > AimPoint().x ? -1.0f : 1.0f;
    SetZAngle(ZAngle() + side * spin * spiningRotateSpd * dt);
    SetPosition(position() + Up() * (moveSpeed * dt * (t + 1.0f)));
    _spinTick += dt;
    if (_spinTick > _spinTime) {
        _homingTime = 0.0f;
        _moveState = MoveState::homming;
    }
}

void OakBarrelCannonBullet::Homming() {
    const float dt = GTimer::dt();
    const glm::vec3 aim = AimPoint();
    const float wanted = GetZangleFromTwoPosition(position(), aim);
    _homingTime += dt;
    const float power =
        Factor(hommingRotatePowerCurve, maxHomingTime > 0.0f ? _homingTime / maxHomingTime : 1.0f);
    SetZAngle(engine::Maths::MoveTowardsAngle(ZAngle(), wanted, dt * homingRotateSpd * power));
    SetPosition(position() + Up() * (moveSpeed * dt * hommingSpdOffset));
    const glm::vec3 here = position();
    // Measured in the screen plane: the barrel never leaves the plane it was fired in.
    if (glm::length(glm::vec2(aim.x - here.x, aim.y - here.y)) < kArriveRange) Arrived();
}

Unit* OakBarrelCannonBullet::SearchTarget() {
    Unit* found = CannonSight::RandomMonsterOnScreen();
    if (found != nullptr) data.target = found;
    return found;
}

void OakBarrelCannonBullet::Hit(Unit* /*colUnit*/) {
    if (isHitted) return;
    isHitted = true;
    PlaceBomb();
    Recycle();
    HitSfx();
    BurstFx();
}

void OakBarrelCannonBullet::PlaceBomb() {
    const Tables::BulletData* row = tbl();
    if (row == nullptr) return;  // logged by the table
    if (row->skillId.empty()) {
        LogEx::E(Log::Battle, "Bullet {0}: the barrel's row names no skill", id());
        return;
    }
    const Tables::SkillData* skillRow = Tables::Skill::Get(row->skillId);
    if (skillRow == nullptr) return;  // logged by the table
    Skill* bomb = PoolFactory::GenerateSkill<>(skillRow->prefabName, SkillHolder());
    if (bomb == nullptr) return;  // logged by the pool
    // The barrel is no unit of the battle, so the record names the one who fired it.
    Skill::Data record = Skill::Data::New(row->skillId);
    record.owner = data.attacker;
    record.damage = data.damage;
    bomb->Init(record);
    bomb->Activate(position());
}

float OakBarrelCannonBullet::GetZangleFromTwoPosition(glm::vec3 from, glm::vec3 to) {
    // The up direction sits 90 degrees counter-clockwise of the x axis the angle is measured from.
    return Get360Angle(std::atan2(to.y - from.y, to.x - from.x) * kRadToDeg - 90.0f);
}

float OakBarrelCannonBullet::Get360Angle(float angle) {
    float wrapped = std::fmod(angle, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

glm::vec3 OakBarrelCannonBullet::Up() const {
    return cTrf()->Up();
}

float OakBarrelCannonBullet::ZAngle() const {
    return cTrf()->EulerAngles().z;
}

void OakBarrelCannonBullet::SetZAngle(float degrees) {
    SetRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f)));
}
