// The PVP reward box: a row by index and the weighted draw of one row's rewards.
#include "data/tables/PvpBox.h"

#include <stdexcept>
#include <string>

#include "foundation/LogEx.h"
#include "foundation/Rands.h"

namespace Tables {

// Reads reward box rows by a given index or by a weighted draw; both check the index against the
// rows and throw std::out_of_range after logging.
const PvpBox::Data& PvpBox::Get(int32_t index) {
    const std::vector<Data>& rows = Db().data;
    if (index < 0 || static_cast<size_t>(index) >= rows.size()) {
        LogEx::E(Log::to, "Wrong index {0}", index);
        throw std::out_of_range("Tables::PvpBox has no row " + std::to_string(index) + " (" +
                                std::to_string(rows.size()) + " rows)");
    }
    return rows[static_cast<size_t>(index)];
}

const std::vector<Reward>& PvpBox::GetRewards() {
    const PvpBoxDataSet& db = Db();
    const int32_t index = Rands::WeightedRandomIdx(db.weights);
    // Weights and rows are separate lists, so an index drawn from the weights may lie past the
    // rows: with 4 weights and 3 rows, index 3 ends here.
    if (index < 0 || static_cast<size_t>(index) >= db.data.size()) {
        LogEx::E(Log::Table, "PvpBox: no row drawn (index {0} of {1} rows, {2} weights)", index,
                 static_cast<uint64_t>(db.data.size()), static_cast<uint64_t>(db.weights.size()));
        throw std::out_of_range("Tables::PvpBox has no row to draw at index " + std::to_string(index));
    }
    return db.data[static_cast<size_t>(index)].rewards;
}

}  // namespace Tables
