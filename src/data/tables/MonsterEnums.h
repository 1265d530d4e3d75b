// The enumerations of the monster columns.
#pragma once

#include <cstdint>

#include "engine/text/EnumNames.h"

// Flags over the TrapLocateKind bits: a monster attacks a trap whose trapLocateKind shares a bit.
enum class MonAtkAttribute : int32_t {
    None = 0,
    Wall = 2,
    Top = 18,
    Ground = 42,
    Bottom = 46,
    Middle = 58,
    All = 62,
};
DEEPVAULT_ENUM_NAMES(MonAtkAttribute, None, Wall, Top, Ground, Bottom, Middle, All)

// Flags: when a monster's active fires.
enum class MonsterActiveCondition : int32_t {
    None = 0,
    Die = 2,
    Fire = 4,
    Wall = 8,
    Trigger = 16,
    Attackable = 64,
    Timer = 128,
    LowHp = 256,
    NearHpLow = 512,
    AroundUnit = 1024,
};
DEEPVAULT_ENUM_NAMES(MonsterActiveCondition, None, Die, Fire, Wall, Trigger, Attackable, Timer, LowHp,
                     NearHpLow, AroundUnit)

enum class MonsterActiveKind : int32_t {
    None = 0,
    Bomb = 1,
    Summon = 2,
    Fire = 3,
    Dig = 4,
    Teleport = 5,
    Skill = 6,
    Crouch = 7,
};
DEEPVAULT_ENUM_NAMES(MonsterActiveKind, None, Bomb, Summon, Fire, Dig, Teleport, Skill, Crouch)

enum class MonsterAnimSize : int32_t {
    Small = 0,
    Medium = 1,
    Big = 2,
};
DEEPVAULT_ENUM_NAMES(MonsterAnimSize, Small, Medium, Big)

namespace Tables {

// The nine animation slots of a monster skeleton (Tables::MonsterAnim::AnimKind).
enum class MonsterAnimKind : int32_t {
    idle = 0,
    move = 1,
    attack = 2,
    jump = 3,
    knockback = 4,
    stun = 5,
    die = 6,
    skill_A = 7,
    skill_B = 8,
};
DEEPVAULT_ENUM_NAMES(MonsterAnimKind, idle, move, attack, jump, knockback, stun, die, skill_A, skill_B)

}  // namespace Tables
