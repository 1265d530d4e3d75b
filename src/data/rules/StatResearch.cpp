// The research bonus block.
#include "data/rules/StatResearch.h"

#include "data/rules/ResearchStatCalc.h"

StatResearch::StatResearch() : stats(DicStat::Generate(CollectStats())) {}

std::vector<STAT> StatResearch::CollectStats() {
    return {
        STAT::R_MaxHpUp,     STAT::R_StartManaUp,        STAT::R_SellRefundManaUp, STAT::R_RandomUserSkillGet,
        STAT::R_MaxEnergyUp, STAT::R_CardDumpCostReduce, STAT::R_BonusBoxCardUp,   STAT::R_LuckyBoxUp,
        STAT::R_BossDmgUp};
}

// Updates the existing block in place, so traps sharing it read the new values at their next
// CalcStat. Values are set and not added, so repeating the call with the same levels does not pile
// up bonuses.
void StatResearch::CalcStat(const std::vector<std::shared_ptr<UserData::Research>>& researches) {
    ResearchStatCalc::CalcOptions(stats, researches);
}
