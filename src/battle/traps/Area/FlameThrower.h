// FlameThrower: the trap that, once charged and with a monster on the side it faces, sprays a
// flame for a fixed time that burns everything in its zone at a fixed tick.
#pragma once

#include <glm/glm.hpp>

#include "battle/traps/Trap.h"
#include "engine/core/Ref.h"

class Skill;
namespace engine {
class Object;
}

class FlameThrower : public Trap {
public:
    // The names of the trap's timed calls (game time).
    static constexpr const char* kStopFire = "StopFire";
    static constexpr const char* kOnHitByTick = "OnHitByTick";

    engine::Ref<Skill> flame;                 // the running flame, or null
    engine::Ref<engine::Object> flameHolder;  // where the flame is placed (the template's nozzle)

    FlameThrower() = default;
    // A copy (a template instance) keeps the nozzle, not a running flame.
    FlameThrower(const FlameThrower& other) : Trap(other), flameHolder(other.flameHolder) {}

    // The base, then a full counter and idle.
    void Activate(const TrapData& trapData, glm::vec3 pos) override;
    // The flame cleared and a pending stop cancelled, then the base.
    void DeActivate() override;
    // idle (charge, then Action), attack (counter emptied, the attack played once), stun (the
    // flame stopped) and die (the flame stopped: the stage is over, nothing burns on).
    void SetAIState() override;
    // The attack's hit event: the flame starts.
    void attack_hit_01() override { OnFire(); }

    // Fires when charged and some monster of the zone stands on the side the trap faces.
    void Action();
    // Into attack.
    void Fire();
    // A flame from the row's skill for the row's first option in seconds at the nozzle, mirrored
    // when the trap faces left; the zone burns from the next frame on, then every tick until
    // StopFire.
    void OnFire();
    // The flame's end: stopped, then back to idle to charge again.
    void StopFire();
    // The flame cleared and a pending StopFire cancelled.
    void FireStop();
    // The running flame back to its pool and the burning ticks ended.
    void ClearFlame();
    // One burn of every activating monster in the zone: a tick's share of the damage.
    void OnHitByTick();

    // Hit points per second of flame: the trap's damage spread over the flame's time (the data
    // check keeps that time above 0).
    float _dmgPerSec() const;
    // The flame's time and the tick between burns, in seconds (the row's two options).
    float _duration() const;
    float _tick() const;
};
