// Attendance calendar look-ups.
#include "data/tables/AttendanceReward.h"

#include <stdexcept>
#include <string>

#include "foundation/LogEx.h"

namespace Tables {

// Returns a calendar row by its position in the table, not by the row's own index field.
const AttendanceReward::Data& AttendanceReward::Get(int32_t index) {
    const std::vector<Data>& rows = Db().data;
    if (index < 0 || static_cast<size_t>(index) >= rows.size()) {
        LogEx::E(Log::to, "Wrong index {0}", index);
        // A reference cannot stand for a missing row, so a bad position throws; an empty table
        // rejects every index.
        throw std::out_of_range("Tables::AttendanceReward has no row " + std::to_string(index) + " (" +
                                std::to_string(rows.size()) + " rows)");
    }
    return rows[static_cast<size_t>(index)];
}

}  // namespace Tables
