// Bullet: the base of every projectile of a battle (trap shots, skill-actor shells, monster shots
// at traps). Taken from the "Bullet" pool, given its design row id and activated with a target or
// a fixed end point; it then moves each frame by its row's move type until it arrives, touches a
// unit, loses its target or flies too far, and hands its hit to the battle rules.
#pragma once

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "app/Velmora/PoolingSystem/IPooler.h"
#include "battle/world/Unit.h"
#include "data/tables/Bullet.h"
#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/TriggerListener.h"
#include "engine/text/EnumNames.h"
#include "foundation/Actor.h"

namespace engine {
class Collider;
}

class Bullet : public Actor, public Velmora::PoolingSystem::IPooler, public engine::TriggerListener {
public:
    // The pool every projectile returns to.
    static constexpr const char* kPoolKey = "Bullet";
    // Distance (units) under which a Linear move counts as arrived.
    static constexpr float kArriveDistance = 0.001f;

    enum class Dir : int32_t { left = 0, right = 1, up = 2, down = 3 };
    DEEPVAULT_ENUM_NAMES_IN_CLASS(Dir, left, right, up, down)

    enum class MOVE_TYPE : int32_t { Arc = 0, Linear = 1, Horizon = 2, Vertical = 3, Override = 4 };
    DEEPVAULT_ENUM_NAMES_IN_CLASS(MOVE_TYPE, Arc, Linear, Horizon, Vertical, Override)

    // What a shot carries from its shooter; copied into the projectile by Activate.
    struct BulletAffectData {
        engine::Ref<Unit> target;    // may be null: the projectile flies to its end point
        engine::Ref<Unit> attacker;  // the shooter
        float damage = 0.0f;         // hit points
        int32_t lv = 0;              // the shooter's level, read by some kinds for their look
    };

    BulletAffectData data;
    bool isHitted = false;
    // The layers whose units a touch can hit (set on the template).
    engine::LayerMask layerMask = engine::LayerMask::All();

    Bullet() = default;
    Bullet(const Bullet& other) = default;

    // The design row id (Tables::Bullet), read again from the table each time it is needed.
    virtual void Init(const std::string& id) {
        _id = id;
        _row = nullptr;
    }
    const std::string& id() const { return _id; }
    // The row of the id, or null (the table logs the missing key).
    const Tables::BulletData* tbl() const;

    // Starts a flight from startPos: copies data, rewinds the arc, keeps endPoint for a flight
    // without target, draws a new spread offset, reads the move type and plays the fire sound.
    // Without a row, or with a move type naming no member (a design-table error, logged), the shot
    // is recycled at once.
    virtual void Activate(const BulletAffectData& affectData, glm::vec3 startPos, glm::vec3 endPoint, Dir dir);
    // Forgets target, attacker and damage.
    virtual void DeActivate();
    // DeActivate, then back to the "Bullet" pool; a second call before the next Activate is a no-op.
    void Recycle() override;
    // One step of the move type, on game time.
    virtual void Move();
    // The per-frame step: when neither the lose-target rule nor the distance limit ends the
    // flight, Move.
    virtual void Step();
    // A new target for a homing kind; none in the base.
    virtual Unit* SearchTarget() { return nullptr; }
    // Turns towards the end point of a Linear move; nothing in the base.
    virtual void LinearLookAt(glm::vec3 /*endPoint*/) {}
    // True when the flight may go on this frame (else the projectile has disappeared).
    virtual bool CheckLoseTarget();
    // True when the flight may go on this frame (else the projectile has disappeared).
    virtual bool CheckLimitDistnaceOut();
    // Damages the touched unit, or the target when colUnit is null, once per flight; then recycles.
    virtual void Hit(Unit* colUnit);
    virtual void BurstFx();
    virtual void HitSfx();
    // By the row's disappear rule: burst and recycle, recycle, or stay where it is.
    virtual void Disappear();
    // The motion of kinds with move type Override; nothing in the base.
    virtual void OverrideMove() {}
    // Reached the aim point: Hit(null). A projectile still out after that while its target is gone
    // (a kind's Hit that keeps it for the lose-target rule) is recycled, so it cannot arrive again
    // every frame.
    virtual void Arrived();
    // The projectile's trigger touched a collider: by the row's onTrigger rule.
    virtual void OnTouch(engine::Collider& other);

    void OnUpdate() override { Step(); }
    void OnTriggerEnter(engine::Collider& other) override { OnTouch(other); }

    // For kinds and tests.
    MOVE_TYPE moveType() const { return _moveType; }
    Dir dir() const { return _dir; }
    glm::vec3 posStart() const { return _posStart; }
    float actionTime() const { return _actionTime; }
    glm::vec3 randOffset() const { return _randOffset; }
    bool isRecycled() const { return _isRecycled; }
    // Where a burst shows: the projectile's position, or where it was when it was recycled.
    glm::vec3 FxPosition() const { return _isRecycled ? _lastPosition : position(); }

    // The quadratic Bezier point of (a, b, c) at t in 0..1.
    static glm::vec3 Bezier(glm::vec3 a, glm::vec3 b, glm::vec3 c, float t);

protected:
    // The row's values (0 without a row).
    float _curveHeight() const;
    float _speed() const;
    // The target's body position while a target is set, else the end point without target.
    glm::vec3 AimPoint() const;
    // True while a target is set and still targetable.
    bool HasLiveTarget() const;
    // Sets the position to target, turned along the motion (depth-axis angle = direction - 90 deg).
    void _RotateAndMoveNext(glm::vec3 target);
    // Turns about the depth axis to the direction towards target plus angleOffset degrees.
    void _LookTarget(glm::vec3 target, float angleOffset);

    glm::vec3 _posStart{0.0f};
    float _actionTime = 0.0f;  // progress along an arc, 0 to 1
    glm::vec3 _curvePoint{0.0f};
    glm::vec3 _nonTargetEndPoint{0.0f};
    glm::vec3 _randOffset{0.0f};  // inside the unit sphere, drawn at each activation
    Dir _dir = Dir::left;
    std::string _id;
    // The row of _id, while the table's generation is _rowGeneration; null: look it up.
    mutable const Tables::BulletData* _row = nullptr;
    mutable uint64_t _rowGeneration = 0;
    MOVE_TYPE _moveType = MOVE_TYPE::Arc;
    float _speefOffset = 6.0f;  // speed factor of the straight moves
    bool _isRecycled = true;    // out of a flight until Activate
    glm::vec3 _lastPosition{0.0f};  // at the last Recycle
};
