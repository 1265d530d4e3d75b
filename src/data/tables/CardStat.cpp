// Card stat look-ups.
#include "data/tables/CardStat.h"

#include <stdexcept>

#include "data/tables/TableLookup.h"
#include "foundation/LogEx.h"

namespace Tables {

// Reads a card's merge bonuses by merge level and its base stats by card id, throwing when either
// is absent.
const CardStatMergeData& CardStatData::GetMergeLvData(int32_t mergeLv) const {
    if (mergeLv > CardStat::MAX_MERGE_LV) LogEx::E(Log::to, "Wrong MergeLv {0}", mergeLv);
    // The list starts at merge level 2, so level 3 reads index 1 and level 1 gives -1, which
    // throws; 64 bits keep the subtraction from overflowing.
    const int64_t index = static_cast<int64_t>(mergeLv) - 2;
    if (index < 0 || static_cast<size_t>(index) >= merges.size()) {
        throw std::out_of_range("Tables::CardStat " + cardId + ": no merge data for merge level " +
                                std::to_string(mergeLv) + " (" + std::to_string(merges.size()) + " levels)");
    }
    return merges[static_cast<size_t>(index)];
}

const CardStat::Data* CardStat::Get(std::string_view id) {
    return Lookup::ById(Db().data, id);
}

StatsView CardStat::GetBaseStats(std::string_view cardId) {
    return StatsView(Lookup::Require(Get(cardId), "CardStat", cardId).stats);
}

}  // namespace Tables
