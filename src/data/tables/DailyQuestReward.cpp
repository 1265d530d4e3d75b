// Stamp-board rewards: the row of a board and the weighted draw of its prize.
#include "data/tables/DailyQuestReward.h"

#include <stdexcept>

#include "foundation/LogEx.h"
#include "foundation/Rands.h"

namespace Tables {

// Finds a board's row by position and draws one of its candidate rewards by weight; the header's
// static GetReward chains the two. Both steps log before they throw. The references returned point
// into the table's own rows, so they are valid only while those rows stay in place.
const Reward& DailyQuestRewardData::GetReward() const {
    const int32_t index = Rands::WeightedRandomIdx(weights);
    // The index comes from weights but is used on rewardables: with 4 weights and 3 candidates, a
    // draw of 3 ends here.
    if (index < 0 || static_cast<size_t>(index) >= rewardables.size()) {
        LogEx::E(Log::Table, "DailyQuestReward {0}: no reward drawn (index {1} of {2} candidates)", No, index,
                 rewardables.size());
        throw std::out_of_range("Tables::DailyQuestReward row " + std::to_string(No) +
                                " has no reward to draw at index " + std::to_string(index));
    }
    return rewardables[static_cast<size_t>(index)].reward;
}

const DailyQuestReward::Data& DailyQuestReward::Get(int32_t index) {
    const std::vector<Data>& rows = Db().data;
    if (index < 0 || static_cast<size_t>(index) >= rows.size()) {
        LogEx::E(Log::to, "Wrong index {0}", index);
        throw std::out_of_range("Tables::DailyQuestReward has no row " + std::to_string(index) + " (" +
                                std::to_string(rows.size()) + " rows)");
    }
    return rows[static_cast<size_t>(index)];
}

}  // namespace Tables
