// Logic_Battle: the combat rules every hit, crowd-control effect, buff and monster active goes
// through. It holds no state; it is made on first use and kept across scenes.
#pragma once

#include <cstdint>

#include "battle/world/Buff/Data.h"
#include "battle/world/CCKind.h"
#include "battle/world/GD/DamagableData.h"
#include "data/tables/MonsterEnums.h"
#include "foundation/Velmora/MonoSingletonWithCreateDontDestory.h"

class Actor;
class Monster;
class Trap;
class Unit;
namespace Buff {
class BuffBase;
}
namespace engine {
class Component;
}

class Logic_Battle : public Velmora::MonoSingletonWithCreateDontDestory<Logic_Battle> {
public:
    // A resistance (percent) at or above this makes a monster immune to that effect.
    static constexpr int32_t MAX_RESIST = 100;
    // Upward launch speed of a spring before the weight reduction, units per second.
    static constexpr float OneLevelJumpPower = 17.0f;

    // Hands a copy of the record to the target's GD::IDamagable; a target without one is ignored.
    void AffectDamage(engine::Component* target, GD::DamagableData data);
    // Crowd control on an activating, not CC-immune monster; anything else is left alone.
    // duration in seconds; power is read by Knockback only (signed horizontal speed).
    void AffectCC(CCKind kind, Actor* user, engine::Component* target, float duration, float power);
    // Stun (or freeze) for duration x (1 - resist%), with the truncated resist; 100 is immunity.
    // The monster also gets a Shock (Freeze) marker buff for the same time.
    void AffectStun(Actor* user, Monster* monster, float duration);
    void AffectFreeze(Actor* user, Monster* monster, float duration);
    // A spring launch of OneLevelJumpPower reduced by the monster's weight.
    void AffectJump(Monster* monster);
    // A push of power reduced by the monster's weight, for duration seconds.
    void AffectKnockback(Monster* monster, float duration, float power);
    // Paralyses an activating trap for duration seconds; no resistance applies and no user is kept.
    void AffectStunToTrap(Actor* user, Trap* trap, float duration);
    // Hands the buff to the target's GD::IBuffable; the buff made or renewed, or null.
    Buff::BuffBase* AffectBuff(Buff::Kind kind, float power, Actor* user, Actor* target, Buff::BuffTag tags);
    Buff::BuffBase* AffectBuff(Buff::Kind kind, float power, float duration, Actor* user, Actor* target,
                               Buff::BuffTag tags);
    // Runs the monster's active of the condition when it has one, may decide now and the active agrees.
    bool TryMonsterActive(Monster* monster, MonsterActiveCondition condition, Unit* param);

    // The factor (near 1) of the user-skill damage and of healing for a monster grade (1 to 3).
    // A grade the rules do not list is logged and gives 1.
    float GetUserSkillDmgBlanceWithMonsterGrade(int32_t grade) const;
    float GetHealBlanceWithMonsterGrade(int32_t grade) const;
    // The fraction a spring (a punch) loses for the monster's weight; a weight below 1 counts as 1,
    // a weight beyond the list as its last entry.
    static float SpringReduce(int32_t weight);
    static float PunchReduce(int32_t weight);
};
