// UnlockKind: the features, tabs, chapters, products and contents that open as the player
// progresses. The member names are data: every unlock table row is keyed by one of them.
#pragma once

#include <cstdint>

#include "engine/text/EnumNames.h"

// Numbers everything that can be opened and, through the name list below, gives each number a text
// form. UnlockMan parses a table row's id into a member and skips rows that match none, then keeps
// and compares the opened ids as text. A member's spelling must therefore equal its row id
// exactly, tropy included: renaming one side alone leaves that unlock unreachable.
enum class UnlockKind : int32_t {
    None = 0,
    sellTrap = 1,
    bonusBox = 2,
    starPass = 3,
    dailyQuest = 4,
    tropy = 5,
    cardTrash = 6,
    cardTab = 7,
    stagePreview = 8,
    gameSpeed = 9,
    shopTab = 10,
    chapter_n_2 = 11,
    review = 12,
    package001 = 13,
    package004 = 14,
    package005 = 15,
    dailyPackage001 = 16,
    dailyPackage002 = 17,
    dailyPackage003 = 18,
    dailyPackage004 = 19,
    dailyPackage005 = 20,
    dailyPackage006 = 21,
    chapter_n_3 = 22,
    chapter_n_4 = 23,
    limitPackage001 = 24,
    limitPackage002 = 25,
    limitPackage003 = 26,
    diffChange = 27,
    hardMode = 28,
    chapter_h_1 = 29,
    chapter_h_2 = 30,
    chapter_h_3 = 31,
    chapter_h_4 = 32,
    supportBox = 33,
    skillBonus = 34,
    pvpTab = 35,
    trapPass = 36,
    attendanceReward = 37,
    researchTab = 38,
    adAssetBonus = 39,
};
// Repeats the enum's members in the same order. A new member belongs in both lists, because
// UnlockMan's lookups go from text to member and back.
DEEPVAULT_ENUM_NAMES(UnlockKind, None, sellTrap, bonusBox, starPass, dailyQuest, tropy, cardTrash, cardTab,
                     stagePreview, gameSpeed, shopTab, chapter_n_2, review, package001, package004,
                     package005, dailyPackage001, dailyPackage002, dailyPackage003, dailyPackage004,
                     dailyPackage005, dailyPackage006, chapter_n_3, chapter_n_4, limitPackage001,
                     limitPackage002, limitPackage003, diffChange, hardMode, chapter_h_1, chapter_h_2,
                     chapter_h_3, chapter_h_4, supportBox, skillBonus, pvpTab, trapPass, attendanceReward,
                     researchTab, adAssetBonus)
