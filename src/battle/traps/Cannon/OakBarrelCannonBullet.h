// OakBarrelCannonBullet: the barrel cannon's barrel. It rises from the muzzle, spins in a loop for
// a random time, then homes in on its target; on arrival it sets off an OakBomb where it is. A
// barrel whose target is lost takes a random monster on screen (its row's lose-target rule
// SearchTarget).
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "battle/traps/Bullet/Bullet.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/EnumNames.h"
#include "engine/tween/Curve.h"

class OakBarrelCannonBullet : public Bullet {
public:
    enum class MoveState : int32_t { rising = 0, turning = 1, homming = 2 };
    DEEPVAULT_ENUM_NAMES_IN_CLASS(MoveState, rising, turning, homming)

    // Within this distance (units) of the target's body the barrel has arrived.
    static constexpr float kArriveRange = 0.2f;

    // Tuning; the template may set others.
    float moveSpeed = 20.0f;          // units per second
    float spiningRotateSpd = 800.0f;  // degrees per second at a spin factor of 1
    float homingRotateSpd = 800.0f;   // degrees per second at a turn power of 1
    float hommingSpdOffset = 1.5f;    // speed factor while homing
    float riseDistance = 2.0f;        // units climbed before the spin
    float maxHomingTime = 1.5f;       // seconds over which the turn power curve runs
    glm::vec2 spinTimeRange{0.0f};    // shortest and longest spin, seconds (set with the template)
    // Each maps 0..1 to a factor (set with the template): the spin speed over the spin, the rise's
    // speed boost over the climb, and the homing turn power over maxHomingTime.
    engine::Curve spinCurve;
    engine::Curve riseBoostCurve;
    engine::Curve hommingRotatePowerCurve;

    engine::Ref<engine::SpriteRenderer> render;
    std::vector<engine::SpritePtr> spGrades;  // the look of each merge level, level 1 first

    float _homingTime = 0.0f;
    float _spinTick = 0.0f;
    float _spinTime = 1.0f;
    glm::vec3 _riseEndPos{0.0f};
    glm::vec3 _startPos{0.0f};
    MoveState _moveState = MoveState::rising;

    // The projectile's activation, set upright; the look of its level (data.lv) and the rise.
    void Activate(const BulletAffectData& affectData, glm::vec3 startPos, glm::vec3 endPoint,
                  Dir dir) override;
    // A random monster on screen becomes the target; null when none (the barrel then disappears).
    Unit* SearchTarget() override;
    // Once per flight: an OakBomb of the row's skill where the barrel is, with the barrel's
    // damage; then back to the pool, the hit sound and the burst effect.
    void Hit(Unit* colUnit) override;
    // The step of the current move state, on game time.
    void OverrideMove() override;

    // rising draws the spin time and the rise's end; homming restarts the homing clock.
    void Transition(MoveState moveState);
    void MoveRising();
    void MoveTurning();
    void Homming();

    // The depth-axis angle (degrees, 0..360) that turns the barrel's up direction from `from`
    // towards `to`.
    static float GetZangleFromTwoPosition(glm::vec3 from, glm::vec3 to);
    static float GetAngleFromTwoPosition(glm::vec3 from, glm::vec3 to) {
        return GetZangleFromTwoPosition(from, to);
    }
    // The angle wrapped into 0..360 degrees.
    static float Get360Angle(float angle);

private:
    // The barrel's own up direction and its depth-axis angle (degrees).
    glm::vec3 Up() const;
    float ZAngle() const;
    void SetZAngle(float degrees);
    void PlaceBomb();
};
