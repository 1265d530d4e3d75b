// Contents: where a reward comes from; names the reward display's source and is the content name of
// analytics events. BoxOpenKind, how a credited box is shown, comes with the shop table's columns.
#pragma once

#include <cstdint>

#include "data/tables/ShopEnums.h"
#include "engine/text/EnumNames.h"

// Gives each reward or spending source a fixed number and, through the name list below, a text
// equal to its member name. The numbers are written out and run from 0 to 40 without gaps, so
// reordering the lines does not change a value.
enum class Contents : int32_t {
    Shop = 0,
    Shop_Package = 1,
    Shop_Package_Daily = 2,
    Shop_Package_Limit = 3,
    Shop_CardBox = 4,
    Shop_Daily = 5,
    Shop_Daily_Refresh = 6,
    Shop_Daily_Reward = 7,
    Shop_Daily_Reward_x2 = 8,
    Shop_Diamond = 9,
    Shop_Gold = 10,
    Shop_Package_AdRemove = 11,
    Shop_Package_DailyFree = 12,
    BonusBox = 13,
    BonusBox_Skip = 14,
    Buy_Energy = 15,
    Buy_DeckPage = 16,
    Buy_TrapPassSkip = 17,
    Buy_Research = 18,
    Card_Upgrade = 19,
    GameResult = 20,
    // A separate source from GameResult, so the doubled reward is told apart from the plain one,
    // 21 against 20.
    GameResult_x2 = 21,
    StarReward = 22,
    AllStarReward = 23,
    UserLevelUp = 24,
    UserLevelUpDiaBonus = 25,
    TrophyReward = 26,
    Present = 27,
    DailyQuest = 28,
    LuckyBox = 29,
    SupportBox = 30,
    SkillBonus = 31,
    MonsterLvUp = 32,
    Pvp_ContractRenewal = 33,
    Pvp_RecruitTicketRefill = 34,
    Pvp_Box = 35,
    Pvp_WinScore_x2 = 36,
    Pvp_LoseIgnore = 37,
    TrapPass = 38,
    Attendance = 39,
    AssetBonus = 40,
};
// The text of a source comes from this list, so a member added to the enum belongs here too.
// Renaming a member also changes the content name that analytics events carry.
DEEPVAULT_ENUM_NAMES(Contents, Shop, Shop_Package, Shop_Package_Daily, Shop_Package_Limit, Shop_CardBox,
                     Shop_Daily, Shop_Daily_Refresh, Shop_Daily_Reward, Shop_Daily_Reward_x2, Shop_Diamond,
                     Shop_Gold, Shop_Package_AdRemove, Shop_Package_DailyFree, BonusBox, BonusBox_Skip,
                     Buy_Energy, Buy_DeckPage, Buy_TrapPassSkip, Buy_Research, Card_Upgrade, GameResult,
                     GameResult_x2, StarReward, AllStarReward, UserLevelUp, UserLevelUpDiaBonus, TrophyReward,
                     Present, DailyQuest, LuckyBox, SupportBox, SkillBonus, MonsterLvUp, Pvp_ContractRenewal,
                     Pvp_RecruitTicketRefill, Pvp_Box, Pvp_WinScore_x2, Pvp_LoseIgnore, TrapPass, Attendance,
                     AssetBonus)
