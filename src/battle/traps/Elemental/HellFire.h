// HellFire: the hanging trap that, once charged and with a monster in its zone, breathes a flame
// for a fixed time that burns every monster of the zone at a fixed tick.
#pragma once

#include <glm/glm.hpp>

#include "battle/traps/Trap.h"
#include "engine/core/Ref.h"

class Skill;
namespace engine {
class Object;
}

class HellFire : public Trap {
public:
    // The names of the trap's timed calls (game time).
    static constexpr const char* kStopFire = "StopFire";
    static constexpr const char* kOnHitByTick = "OnHitByTick";

    engine::Ref<Skill> flame;                 // the running flame, or null
    engine::Ref<engine::Object> flameHolder;  // where the flame is placed (the template's nozzle)

    HellFire() = default;
    // A copy (a template instance) keeps the nozzle, not a running flame.
    HellFire(const HellFire& other) : Trap(other), flameHolder(other.flameHolder) {}

    // The base, then a full counter and idle (forced).
    void Activate(const TrapData& trapData, glm::vec3 pos) override;
    // The flame cleared and a pending stop cancelled, then the base.
    void DeActivate() override;
    // idle (charge, then Action), attack (the attack played once, counter emptied), stun (idle
    // played, counter emptied, the flame stopped) and die (the flame stopped: the battle is over,
    // nothing burns on and no pending stop brings the trap back to idle).
    void SetAIState() override;
    // The attack's hit event: the flame starts, unless the battle is over.
    void attack_hit_01() override;

    // Fires when charged and a monster is in the zone.
    void Action();
    // Into attack.
    void Fire();
    // A flame from the row's skill at the nozzle for duration seconds; the zone burns from the
    // next frame on, then every tick until StopFire.
    void OnFire();
    // The flame's end: stopped, then back to idle to charge again (only stopped once the battle is
    // over).
    void StopFire();
    // The flame cleared and a pending StopFire cancelled.
    void FireStop();
    // The running flame back to its pool and the burning ticks ended.
    void ClearFlame();
    // One burn of every activating monster in the zone: a tick's share of the damage.
    void OnHitByTick();

    // The flame's time and the tick between burns, in seconds (the row's two options).
    float duration() const;
    float tick() const;
    // Hit points per second of flame: the trap's damage spread over the flame's time.
    float dmgPerSec() const;
};
