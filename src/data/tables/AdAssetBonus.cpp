// Ad currency bonus look-ups and draws.
#include "data/tables/AdAssetBonus.h"

#include <stdexcept>

#include "foundation/ExtentionMethod.h"
#include "foundation/Rands.h"

namespace Tables {

// Picks the bonus row for a player level, then one of its ranged rewards, then a count within that
// range.
Reward AdAssetBonusRangeReward::GetReward() const {
    return Reward(kind, id, Rands::Range(minVal, maxVal));
}

const AdAssetBonusRangeReward* AdAssetBonusData::GetRangeReward() const {
    if (rangeRewards.empty()) return nullptr;
    const auto count = static_cast<int32_t>(rangeRewards.size());
    // The pointer leads into the row's own vector, so it is valid only as long as the row.
    return &rangeRewards[static_cast<size_t>(ExtentionMethod::Generator().Range(0, count))];
}

const AdAssetBonus::Data& AdAssetBonus::Get(int32_t userLv) {
    const std::vector<Data>& rows = Db().data;
    if (rows.empty()) throw std::out_of_range("Tables::AdAssetBonus has no rows");
    size_t at = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        // Remembers the last row below the level; ascending order lets the loop stop at the first
        // row that is not. With rows at 1, 10 and 20, level 15 gives row 10, level 20 gives row
        // 20, and level 0 stays on the first row.
        if (rows[i].userLv < userLv) at = i;
        if (rows[i].userLv >= userLv) {
            if (rows[i].userLv == userLv) at = i;
            break;
        }
    }
    return rows[at];
}

}  // namespace Tables
