// ConditionKind and the event numbers within each kind: what the condition bus counts. The kind's
// member names are data: the first part of every progress key and the condition kind of every table
// row. Of an event only its number reaches the key ("Merge_3_"); the event names are for the code.
#pragma once

#include <concepts>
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

// The event numbers of the other kinds the game sends or reads. Kinds with a single event count it
// as 0.

// ConditionKind::Wave: a wave of a chapter stage cleared, the last one included (no target).
enum class ConditionKindWave : int32_t { clear = 0 };
// ConditionKind::Merge: every merge on the chapter board (target: the trap id the merge gives), and
// a trap's merge level reaching 3 (no target).
enum class ConditionKindMerge : int32_t { merge = 0, mergeLv3 = 3 };
// ConditionKind::Kill: a monster killed (target: its monster id).
enum class ConditionKindKill : int32_t { kill = 0 };
// ConditionKind::Pvp: a match started, won, lost or given up (no target).
enum class ConditionKindPvp : int32_t { enter = 0, win = 1, lose = 2 };
// ConditionKind::Gold, Diamond, Key and Star: an amount of the asset gained or spent (no target).
enum class ConditionKindAsset : int32_t { gain = 0, spend = 1 };
// ConditionKind::Payment: a store purchase (count 1), then its price rounded up to a whole number.
enum class ConditionKindPayment : int32_t { purchase = 0, price = 1 };
// ConditionKind::PlayTime: one second of game time.
enum class ConditionKindPlayTime : int32_t { second = 0 };
// ConditionKind::Ad: a rewarded ad watched to its end.
enum class ConditionKindAd : int32_t { watch = 0 };

// One of the named event numbers above.
template <class E>
concept ConditionEvent = std::same_as<E, ConditionKindStage> || std::same_as<E, ConditionKindWave> ||
    std::same_as<E, ConditionKindMerge> || std::same_as<E, ConditionKindKill> ||
    std::same_as<E, ConditionKindPvp> || std::same_as<E, ConditionKindAsset> ||
    std::same_as<E, ConditionKindPayment> || std::same_as<E, ConditionKindPlayTime> ||
    std::same_as<E, ConditionKindAd>;

// The number a named event is counted under.
constexpr int32_t EventNo(ConditionEvent auto event) {
    return static_cast<int32_t>(event);
}
