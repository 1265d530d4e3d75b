// Support box look-ups by player level.
#include "data/tables/SupportBox.h"

#include <stdexcept>

#include "foundation/LogEx.h"

namespace Tables {

// Finds support box rows by position or by player level, reading the loaded table through Db().
// The results point into the table's own data, so they must not be used after the table is
// reloaded or unloaded.
const SupportBox::Data& SupportBox::Get(int32_t index) {
    const std::vector<Data>& rows = Db().data;
    if (index < 0 || static_cast<size_t>(index) >= rows.size()) {
        LogEx::E(Log::to, "Wrong index {0}", index);
        throw std::out_of_range("Tables::SupportBox: no row " + std::to_string(index) + " (" +
                                std::to_string(rows.size()) + " rows)");
    }
    return rows[static_cast<size_t>(index)];
}

const std::vector<Reward>* SupportBox::GetRewards(int32_t userLv) {
    const std::vector<Data>& rows = Db().data;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].userLv == userLv) return &rows[i].rewards;
        // This early stop relies on ascending userLv: with rows at 1, 5 and 10, level 7 stops at
        // 10 and takes the row of 5.
        if (rows[i].userLv > userLv) {
            if (i > 0) return &rows[i - 1].rewards;
            LogEx::E(Log::Table, "SupportBox starts at level {0}, above level {1}", rows[i].userLv, userLv);
            return &rows[i].rewards;
        }
    }
    // Reached when the table is empty or the level is above the last row's.
    return nullptr;
}

}  // namespace Tables
