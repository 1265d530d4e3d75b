// PVP match rewards: the row of a finished match by outcome and score gap, and its drawn counts.
#include "data/tables/PvpReward.h"

#include <cstdlib>

#include "data/tables/TableLookup.h"
#include "foundation/LogEx.h"
#include "foundation/Rands.h"

namespace Tables {

Reward PvpRewardData::RangeReward::GetReward() const {
    return Reward(kind, id, Rands::Range(minCount, maxCount));
}

std::vector<Reward> PvpRewardData::GetRewards() const {
    std::vector<Reward> rewards;
    rewards.reserve(rangeRewards.size());
    for (const RangeReward& ranged : rangeRewards)
        rewards.push_back(ranged.GetReward());
    return rewards;
}

const PvpReward::Data* PvpReward::Get(std::string_view id) {
    return Lookup::ById(Db().data, id);
}

PvpReward::GapKind PvpReward::GetGapKind(int32_t gapPoint, int32_t myScore, int32_t otherScore) {
    // Scores are added in 64 bits so that no gap overflows.
    const int64_t my = myScore;
    const int64_t other = otherScore;
    const int64_t gap = gapPoint;
    if (other >= my + gap) return GapKind::upper;
    if (std::llabs(other - my) < gap) return GapKind::near;
    if (other <= my - gap) return GapKind::under;
    LogEx::W(Log::to, "점수차이가 잘 못된 상황이 있습니다 {0} {1} ", otherScore, myScore);
    return GapKind::near;
}

const PvpReward::Data* PvpReward::Get(bool isWin, int32_t myScore, int32_t otherScore) {
    const WinKind outcome = isWin ? WinKind::Win : WinKind::Lose;
    for (const auto& [key, row] : Db().data) {
        if (row.winkind != outcome) continue;
        if (row.gapKind == GetGapKind(row.gapPoint, myScore, otherScore)) return &row;
    }
    return nullptr;
}

}  // namespace Tables
