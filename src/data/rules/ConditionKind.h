// ConditionKind and ConditionKindStage: what the condition bus counts. The member names are data:
// the first part of every progress key and the condition kind of every table row.
#pragma once

#include <cstdint>

#include "engine/text/EnumNames.h"

enum class ConditionKind : int32_t {
    None = 0,
    Stage = 10,
    Wave = 20,
    Merge = 30,
    Kill = 40,
    Install = 50,
    Pvp = 51,
    Card = 60,
    CardUpgrade = 70,
    BonusBox = 80,
    DailyShop = 90,
    UserSkill = 100,
    UserSkillTarget = 110,
    TrapSell = 120,
    Stolen = 130,
    Energy = 200,
    Gold = 210,
    Diamond = 220,
    Key = 230,
    Star = 240,
    Ad = 300,
    Payment = 310,
    PlayTime = 320,
    CloudSave = 330,
    OnTab = 340,
};
DEEPVAULT_ENUM_NAMES(ConditionKind, None, Stage, Wave, Merge, Kill, Install, Pvp, Card, CardUpgrade, BonusBox,
                     DailyShop, UserSkill, UserSkillTarget, TrapSell, Stolen, Energy, Gold, Diamond, Key,
                     Star, Ad, Payment, PlayTime, CloudSave, OnTab)

// The event number of ConditionKind::Stage. The first four carry the stage id as target; the
// totals carry none and count over all stages.
enum class ConditionKindStage : int32_t {
    enter = 0,
    win = 1,
    lose = 2,
    play = 3,
    enterTotal = 4,
    playTotal = 5,
    winTotal = 6,
    loseTotal = 7,
};
DEEPVAULT_ENUM_NAMES(ConditionKindStage, enter, win, lose, play, enterTotal, playTotal, winTotal, loseTotal)
