// LaserGun: a trap that locks onto the nearest monster of its zone and holds a beam on it for a
// fixed time, its damage spread over that time in small ticks; when the target dies or leaves the
// zone, the beam jumps to the next nearest monster of the zone.
#pragma once

#include <glm/glm.hpp>

#include "battle/traps/Trap.h"
#include "engine/core/Ref.h"

class Laser;
namespace engine {
class Object;
class Transform;
}  // namespace engine

class LaserGun : public Trap {
public:
    // Logged when a lost target is found again as the same unit.
    static constexpr const char* kSameTargetWarning =
        "타겟을 잃어서 다시 찾은거고 새 타겟이 잡혔는데 원래 타겟이랑 같은놈임.";

    engine::Ref<Unit> _target;
    engine::Ref<engine::Object> fireTrf;  // the muzzle: the beam starts there
    engine::Ref<engine::Object> headTrf;  // the head that turns to the target
    engine::Ref<Laser> _laser;            // the running beam, or null
    float _curFireDuration = 0.0f;        // seconds of beam left

    LaserGun() = default;
    // A copy (a template instance) keeps the head and the muzzle, not a target or a beam.
    LaserGun(const LaserGun& other) : Trap(other), fireTrf(other.fireTrf), headTrf(other.headTrf) {}

    // Seconds of one beam, seconds of the beam's tick (the current row's two options), and the
    // trap's damage, which one whole beam deals.
    float _duration() const;
    float _tick() const;
    float _damage() const;
    bool _isDurationEnd() const { return _curFireDuration <= 0.0f; }

    // The base, then a full counter and a forced idle.
    void Activate(const TrapData& trapData, glm::vec3 pos) override;
    // The beam cleared, then the base.
    void DeActivate() override;
    // idle (charge, find, Action), attack (the beam's time, retargeting, the head's turn), stun
    // (the beam cleared) and die (the beam cleared: the stage is over, nothing burns on).
    void SetAIState() override;
    // The attack's hit event: the beam starts.
    void attack_hit_01() override { OnFire(); }

    // The zone's nearest activating monster; null when there is none.
    Unit* FindTarget() const;
    // Into attack when the counter is full and there is a target.
    void Action();
    void Fire();
    // A new beam from the row's skill at the muzzle on an activating target (nothing without one:
    // the gun then waits in attack for its time to run out). Only in attack: an attack animation
    // that plays on after a stun or the stage's end starts no beam.
    void OnFire();
    // The target forgotten, the beam cleared, back to idle.
    void StopFire();
    // The running beam back to its pool, forgotten.
    void ClearLaser();
    // No target, one that is not activating, or one no longer listed by the zone.
    bool IsTargetMissing() const;
    // The head turned towards an activating target.
    void RotateHead();
    // The head turned about the depth axis to the direction from it to the transform.
    void LoodAtTarget(const engine::Transform& target);

private:
    void ProcessAttack();
};
