// The enumerations of the user-skill columns: the skills a player gathers in one chapter battle, and
// the effect values those skills set.
#pragma once

#include <cstdint>

#include "engine/text/EnumNames.h"

// Each kind is expected on exactly one row of Tables::UserSkill.
enum class UserSkillKind : int32_t {
    KillManaBonus = 0,
    MergeManaBonus = 1,
    DoubleMerge = 2,
    WaveStartMana = 3,
    MergeShot = 4,
    AtkSpd = 5,
    Atk = 6,
    RefundBonus = 7,
    TreasureRetrieve = 8,
    InsLv2 = 9,
    TreasureAtk = 10,
    TreaserHeavy = 11,
    AutoInsForKill = 12,
    MergeRandTrap = 13,
    InsRandTrap = 14,
    Sniper = 15,
    Reaper = 16,
    Meteor = 17,
    BomberMan = 18,
};
DEEPVAULT_ENUM_NAMES(UserSkillKind, KillManaBonus, MergeManaBonus, DoubleMerge, WaveStartMana, MergeShot,
                     AtkSpd, Atk, RefundBonus, TreasureRetrieve, InsLv2, TreasureAtk, TreaserHeavy,
                     AutoInsForKill, MergeRandTrap, InsRandTrap, Sniper, Reaper, Meteor, BomberMan)

// Ratios and bonuses are percents; a ratio used for a chance is truncated to a whole percent.
enum class USStat : int32_t {
    None = 0,
    MergeManaBonusMin = 1,
    MergeManaBonusMax = 2,
    MergeShotDamage = 3,
    MergeShotCount = 4,
    MergeDoubleRate = 5,
    MergeRandTrapRatio = 6,
    Atk = 7,
    AtkSpd = 8,
    InsLv2Ratio = 9,
    InsRandTrapRatio = 10,
    KillManaBonus = 11,
    KillCountForIns = 12,
    WaveStartManaMin = 13,
    WaveStartManaMax = 14,
    RefundBonus = 15,
    TrRetrieveCount = 16,
    TrAtk = 17,
    TrMovSpdDown = 18,
    TrAtkTickTime = 19,
    SniperDmg = 20,
    SniperCD = 21,
    ReaperConHp = 22,
    ReaperRatio = 23,
    MeteorDmg = 24,
    MeteorCDMin = 25,
    MeteorCDMax = 26,
    BomberDmg = 27,
    BomberRng = 28,
    Max = 29,  // counts the stats; no effect
};
DEEPVAULT_ENUM_NAMES(USStat, None, MergeManaBonusMin, MergeManaBonusMax, MergeShotDamage, MergeShotCount,
                     MergeDoubleRate, MergeRandTrapRatio, Atk, AtkSpd, InsLv2Ratio, InsRandTrapRatio,
                     KillManaBonus, KillCountForIns, WaveStartManaMin, WaveStartManaMax, RefundBonus,
                     TrRetrieveCount, TrAtk, TrMovSpdDown, TrAtkTickTime, SniperDmg, SniperCD, ReaperConHp,
                     ReaperRatio, MeteorDmg, MeteorCDMin, MeteorCDMax, BomberDmg, BomberRng, Max)
