// Tables::Rules: the game's global constants in one row (battle mana and hand, a new save, deck pages,
// refunds, monster weights, bonus boxes, energy, cloud pacing, daily shop and quests, lucky boxes,
// research and the PVP mode), with the helpers that derive values from them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/tables/DataBase.h"
#include "data/tables/TableBase.h"
#include "engine/io/JsonFields.h"

namespace Tables {

// Percentages (%) are whole numbers that readers multiply by 0.01; times are seconds unless named.
struct RulesData {
    int32_t maxMana = 0;
    int32_t startCardCount = 0;     // hand slots, and cards drawn at the start of a battle
    float drawCardGlobalDelay = 0;  // seconds before each card drawn into an empty slot
    int32_t startGold = 0;
    int32_t startDiamond = 0;
    int32_t startKey = 0;
    std::vector<std::string> initCards;  // owned by a new save, one copy each
    std::vector<std::string> initDeck;
    int32_t initDeckCount = 0;
    int32_t maxDeckCount = 0;
    std::vector<int32_t> deckPagePrices;  // diamonds, by pages owned - initDeckCount
    float refundRate = 0;                 // % of mana cost refunded on selling a trap
    int32_t cardDumpCost = 0;             // mana
    int32_t limitMaxMovSpdDebuff = 0;
    int32_t trapHpBarShowRatio = 0;  // %
    int32_t treasureCount = 0;
    float monGrowthPerStage = 0;  // % compound per monster level
    int32_t waveSkipBonus = 0;    // mana per waveSkipBonusDiv skipped seconds
    int32_t waveSkipBonusDiv = 0;
    int32_t cardPickOwnRatio = 0;                     // %
    std::vector<float> userSkillDmgPerMonsterGrades;  // %, by monster grade - 1
    std::vector<float> monsterHealBalanceForGrades;   // %, by monster grade - 1
    float openReward2XLimitTime = 0;
    int32_t dailyRefreshDiamondCost = 0;
    int32_t dailyPackProductCount = 0;
    int32_t treasureWeight = 0;
    std::vector<int32_t> springWeights;  // % jump-power reduction by monster weight - 1
    std::vector<int32_t> punchWeights;   // % knock-power reduction by monster weight - 1
    int32_t powerFanWeight = 0;
    int32_t actionCCimmuneGrade = 0;
    int32_t chapterStarRewardAmount = 0;
    int32_t bonusBoxResetTime = 0;
    int32_t bonusBoxAdSkipTime = 0;              // minutes
    std::vector<int32_t> bonusBoxTimeSkipCosts;  // [0] seconds per unit, [1] diamonds per unit
    int32_t energyBuyCount = 0;
    int32_t energyBuyDiamondPrice = 0;
    std::vector<int32_t> tropyCalcCoefficents;
    int32_t cloudSaveDelay = 0;
    int32_t cloudLoadDelay = 0;
    int32_t reviewRequestStageWinCount = 0;
    int32_t cardUpgradeDiamondReward = 0;
    int32_t dailyQuestCompleteDiamondBonus = 0;
    int32_t luckyBoxPopRate = 0;  // %
    int32_t luckyBoxInitKey = 0;
    int32_t userSkillBonusPopRate = 0;  // %
    int32_t pvpManaRegenTick = 0;
    int32_t pvpManaRegenTerm = 0;
    int32_t pvpPlayTime = 0;
    int32_t pvpPositionGuideTime = 0;
    float pvpInvadeDelay = 0;
    float pvpMonsterAtkBonus = 0;  // %
    float pvpMonsterHpBonus = 0;   // %
    int32_t pvpRecruitTerm = 0;
    int32_t pvpRenewalLimit = 0;
    int32_t pvpBoxRequireKey = 0;
    int32_t pvpBoxMaxCount = 0;
    float pvpSummonGlobalDelay = 0;
    int32_t pvpHurryUpTime = 0;
    int32_t pvpMatchingScoreRange = 0;
    int32_t pvpDailyRankResetRange = 0;
    int32_t pvpRouletteRailBuffRatio = 0;      // %
    std::vector<float> pvpRouletteTokenBuffs;  // by buff kind
    std::vector<float> pvpRouletteCombiBonus;  // by combination index
    int32_t pvpMatchingPositionLimit = 0;
    std::vector<int32_t> pvpWinStackBonus;  // [0] base, [1] step, [2] cap
    int32_t pvpEnterCost = 0;
    int32_t pvpLuckyBoxRatio = 0;  // %
    int32_t monsterLvUpBonusCount = 0;
    int32_t monsterLvUpBonusDiamond = 0;
    int32_t trapPassPvpRecruitTicketMaxBonus = 0;
    int32_t trapPassCycleTime = 0;
    std::vector<int32_t> researchCosts;  // [0] base, [1] step per level, [2] cap
    int32_t adAssetBonusRatio = 0;       // %

    DEEPVAULT_JSON_FIELDS(
        maxMana, startCardCount, drawCardGlobalDelay, startGold, startDiamond, startKey, initCards, initDeck,
        initDeckCount, maxDeckCount, deckPagePrices, refundRate, cardDumpCost, limitMaxMovSpdDebuff,
        trapHpBarShowRatio, treasureCount, monGrowthPerStage, waveSkipBonus, waveSkipBonusDiv,
        cardPickOwnRatio, userSkillDmgPerMonsterGrades, monsterHealBalanceForGrades, openReward2XLimitTime,
        dailyRefreshDiamondCost, dailyPackProductCount, treasureWeight, springWeights, punchWeights,
        powerFanWeight, actionCCimmuneGrade, chapterStarRewardAmount, bonusBoxResetTime, bonusBoxAdSkipTime,
        bonusBoxTimeSkipCosts, energyBuyCount, energyBuyDiamondPrice, tropyCalcCoefficents, cloudSaveDelay,
        cloudLoadDelay, reviewRequestStageWinCount, cardUpgradeDiamondReward, dailyQuestCompleteDiamondBonus,
        luckyBoxPopRate, luckyBoxInitKey, userSkillBonusPopRate, pvpManaRegenTick, pvpManaRegenTerm,
        pvpPlayTime, pvpPositionGuideTime, pvpInvadeDelay, pvpMonsterAtkBonus, pvpMonsterHpBonus,
        pvpRecruitTerm, pvpRenewalLimit, pvpBoxRequireKey, pvpBoxMaxCount, pvpSummonGlobalDelay,
        pvpHurryUpTime, pvpMatchingScoreRange, pvpDailyRankResetRange, pvpRouletteRailBuffRatio,
        pvpRouletteTokenBuffs, pvpRouletteCombiBonus, pvpMatchingPositionLimit, pvpWinStackBonus,
        pvpEnterCost, pvpLuckyBoxRatio, monsterLvUpBonusCount, monsterLvUpBonusDiamond,
        trapPassPvpRecruitTicketMaxBonus, trapPassCycleTime, researchCosts, adAssetBonusRatio)
};

struct RulesDataSet : DataBase {
    RulesData data;
    void Init(int32_t /*dataCount*/) override { data = RulesData(); }
    DEEPVAULT_JSON_FIELDS(version, data)
};

// The helpers read Db().data. An array too short for the position a helper reads, or a value from
// data that names no position, throws std::out_of_range naming the column (logged with [Table]);
// a bonus-box unit of 0 seconds or less throws std::invalid_argument.
class Rules : public TableBase<Rules, RulesDataSet> {
public:
    static constexpr TableKind kKind = TableKind::Rules;
    using Data = RulesData;

    // Element min(length, weight) - 1 of springWeights, as a fraction (20 gives 0.2).
    static float GetSpringJumpPowerReduceOffset(int32_t weight);
    static float GetPunchPowerReduceOffset(int32_t weight);
    // Diamonds for skipping leftTime seconds of bonus-box waiting: the price of every started unit.
    static int32_t GetBonusBoxTimeSkipDiamondCost(int32_t leftTime);
    static float GetPvpRouletteCombinationBonus(int32_t combiIdx);
    // min(c[0] + lv * c[1], c[2]) research points with c = researchCosts.
    static int32_t GetResearchRequirePoint(int32_t lv);
    // 0 for streaks of 0 and 1, else min(b[0] + (winStack - 2) * b[1], b[2]).
    static int32_t GetPvpWinStackBonus(int32_t winStack);
    // A random card id of initCards; empty when there is none.
    static std::string GetRandFromStarterDeck();
};

}  // namespace Tables
