// The kinds of design tables, where their text comes from, and which side of the game reads them.
// A kind's member name is at once the registry key, the table class name after "Tables::" and the
// text asset's name after "Tables/".
#pragma once

#include <cstdint>

#include "engine/text/EnumNames.h"

namespace Tables {

enum class TableKind : int32_t {
    Lang = 0,
    SysLang = 1,
    Sound = 2,
    ResourceInfo = 3,
    Rules = 4,
    Card = 5,
    CardGrade = 6,
    CardLvUpCost = 7,
    CardStat = 8,
    Stat = 9,
    Trap = 10,
    TrapAnim = 11,
    Bullet = 12,
    Skill = 13,
    Chapter = 14,
    Stage = 15,
    Monster = 16,
    MonsterActive = 17,
    MonsterAnim = 18,
    MonsterGroup = 19,
    MonsterLvUpCost = 20,
    Fx = 21,
    Tickets = 22,
    UserLv = 23,
    SkillLv = 24,
    Assets = 25,
    UserSkill = 26,
    ItemBox = 27,
    Wave = 28,
    Shop = 29,
    InApp = 30,
    BonusBox = 31,
    StarReward = 32,
    AtkSpeedRule = 33,
    Unlock = 34,
    Tutorial = 35,
    TutorialMessage = 36,
    Present = 37,
    LogEvent = 38,
    LogParameter = 39,
    DailyQuest = 40,
    DailyQuestReward = 41,
    LuckyBox = 42,
    SupportBox = 43,
    PvpLeague = 44,
    AITrapPosition = 45,
    AIDefenseStyle = 46,
    AIInvaderStyle = 47,
    UserNicks = 48,
    PvpBox = 49,
    PvpReward = 50,
    TrapPass = 51,
    Research = 52,
    AttendanceReward = 53,
    AdAssetBonus = 54,
    Max = 55,  // counts the kinds; no table
};
DEEPVAULT_ENUM_NAMES(TableKind, Lang, SysLang, Sound, ResourceInfo, Rules, Card, CardGrade, CardLvUpCost,
                     CardStat, Stat, Trap, TrapAnim, Bullet, Skill, Chapter, Stage, Monster, MonsterActive,
                     MonsterAnim, MonsterGroup, MonsterLvUpCost, Fx, Tickets, UserLv, SkillLv, Assets,
                     UserSkill, ItemBox, Wave, Shop, InApp, BonusBox, StarReward, AtkSpeedRule, Unlock,
                     Tutorial, TutorialMessage, Present, LogEvent, LogParameter, DailyQuest, DailyQuestReward,
                     LuckyBox, SupportBox, PvpLeague, AITrapPosition, AIDefenseStyle, AIInvaderStyle,
                     UserNicks, PvpBox, PvpReward, TrapPass, Research, AttendanceReward, AdAssetBonus, Max)

// Where a table's text comes from. Every table ships in the built-in resources; a downloaded table
// would bring its own text, so the loader has none to give it.
enum class ResKind : int32_t {
    Resources = 0,
    Downloaded = 1,
};
DEEPVAULT_ENUM_NAMES(ResKind, Resources, Downloaded)

// Flags: a table is loaded when its RefKind and the requested one share a bit.
enum class RefKind : int32_t {
    Client = 1,
    Server = 2,
    Both = 3,
    Test = 4,
};
DEEPVAULT_ENUM_NAMES(RefKind, Client, Server, Both, Test)

constexpr bool SharesBit(RefKind a, RefKind b) {
    return (static_cast<int32_t>(a) & static_cast<int32_t>(b)) != 0;
}

}  // namespace Tables
