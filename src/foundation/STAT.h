// STAT: the identifiers of unit, card, trap and research stats; the member names are the keys of
// stat columns in the design tables.
#pragma once

#include <cstdint>

#include "engine/text/EnumNames.h"

// Gives each stat a fixed number, from 0 for None to 35 for R_BossDmgUp without gaps, and a text
// name through the list below. That list repeats the members by hand, so one added, renamed or
// removed here has to be changed there too. As the names are also table keys, a rename reaches the
// design tables as well.
enum class STAT : int32_t {
    None = 0,
    Atk = 1,
    RngAtk = 2,
    AtkSpd = 3,
    Hp = 4,
    MaxHp = 5,
    Ap = 6,
    MaxAp = 7,
    Figure = 8,
    Knockback = 9,
    Stun = 10,
    Frozen = 11,
    Slow = 12,
    Boost = 13,
    Range = 14,
    MovSpd = 15,
    AtkRatio = 16,
    Weight = 17,
    FrozenResist = 18,
    StunResist = 19,
    KnockbackResist = 20,
    SpringResist = 21,
    SlowResist = 22,
    SummonCoolTime = 23,
    Pvp_AtkUp = 24,
    Pvp_HpUp = 25,
    Pvp_MovSpdUp = 26,
    R_MaxHpUp = 27,
    R_StartManaUp = 28,
    R_SellRefundManaUp = 29,
    R_RandomUserSkillGet = 30,
    R_MaxEnergyUp = 31,
    R_CardDumpCostReduce = 32,
    R_BonusBoxCardUp = 33,
    R_LuckyBoxUp = 34,
    R_BossDmgUp = 35,
};
// Holds all 36 members in enum order, None included.
DEEPVAULT_ENUM_NAMES(STAT, None, Atk, RngAtk, AtkSpd, Hp, MaxHp, Ap, MaxAp, Figure, Knockback, Stun, Frozen,
                     Slow, Boost, Range, MovSpd, AtkRatio, Weight, FrozenResist, StunResist, KnockbackResist,
                     SpringResist, SlowResist, SummonCoolTime, Pvp_AtkUp, Pvp_HpUp, Pvp_MovSpdUp, R_MaxHpUp,
                     R_StartManaUp, R_SellRefundManaUp, R_RandomUserSkillGet, R_MaxEnergyUp,
                     R_CardDumpCostReduce, R_BonusBoxCardUp, R_LuckyBoxUp, R_BossDmgUp)
