// PowerFan: the trap that, once charged and with a monster on the side it faces, blows a wind for a
// fixed time: the wind hurts everything in its zone at a fixed tick, and speeds up the light
// monsters walking with it and slows those walking against it. Each blow spends one use.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "battle/traps/Trap.h"
#include "engine/core/Ref.h"

class Monster;
class Skill;
namespace Buff {
class BuffBase;
}
namespace engine {
class Object;
}

class PowerFan : public Trap {
public:
    // The names of the trap's timed calls (game time).
    static constexpr const char* kStopFire = "StopFire";
    static constexpr const char* kOnHitByTick = "OnHitByTick";

    engine::Ref<Skill> fan;                 // the running wind, or null
    engine::Ref<engine::Object> fanHolder;  // where the wind is placed (the template's blades)
    // The winds this fan gave that still run, oldest first.
    std::vector<engine::Ref<Buff::BuffBase>> buffs;

    PowerFan() = default;
    // A copy (a template instance) keeps the blades, not a running wind or its buffs.
    PowerFan(const PowerFan& other) : Trap(other), fanHolder(other.fanHolder) {}

    // The base, then a full counter, idle and the zone's exit callback.
    void Activate(const TrapData& trapData, glm::vec3 pos) override;
    // The wind and its buffs cleared, then the base.
    void DeActivate() override;
    // idle (charge, then Action), attack, stop (recharge; a worn-out fan is destroyed), stun (the
    // wind cleared) and die (the wind cleared for good: the battle is over).
    void SetAIState() override;
    // The attack's hit event: the wind starts.
    void attack_hit_01() override { OnFire(); }

    // Fires when charged and some monster of the zone stands on the side the fan faces.
    void Action();
    // Into attack.
    void Fire();
    // A wind from the row's skill for the row's first option in seconds at the blades, mirrored
    // when the fan faces left; the zone is hit from the next frame on, then every tick until
    // StopFire. One use is spent.
    void OnFire();
    // The wind's end: cleared, then forced into stop.
    void StopFire();
    // A pending StopFire cancelled, then ClearFanning.
    void ClearFire();
    // The running wind back to its pool, the ticks ended and every wind buff taken back.
    void ClearFanning();
    // One hit of every activating monster in the zone (a tick's share of the damage), each then
    // blown.
    void OnHitByTick();
    // Gives the monster this fan's wind when it takes buffs, weighs (cut to an integer) less than
    // the rules' fan weight and holds none of this fan's winds yet.
    void BlowFan(Monster* monster);
    // Takes back the first of this fan's winds the leaving monster holds.
    void OnExitZone(Monster* monster);
    // A wind of this fan ended, however it ended: it is no longer listed.
    void OnRemovedBuff(Buff::BuffBase* buff);
    // Takes back every wind, newest first.
    void RemoveAllBuff();

    // Hit points per second of wind: the trap's damage spread over the wind's time.
    float _dmgPerSec() const;
    // The wind's time and the tick between hits, in seconds (the row's two options).
    float _duration() const;
    float _tick() const;

private:
    // The battle is over for this fan: it entered die since its activation, or the stage ended.
    bool Over() const;

    bool _halted = false;
};
