// User-skill level look-ups.
#include "data/tables/SkillLv.h"

#include <stdexcept>
#include <string>

#include "foundation/LogEx.h"

namespace Tables {

// Finds the row of a user-skill level by position, level lv at index lv - 1; Get builds on TryGet
// and turns its null into an exception.
int32_t SkillLv::MAX_LV() {
    return static_cast<int32_t>(Db().data.size());
}

const SkillLv::Data& SkillLv::Get(int32_t lv) {
    const std::vector<Data>& rows = Db().data;
    if (const Data* row = TryGet(lv)) return *row;
    throw std::out_of_range("Tables::SkillLv: no level " + std::to_string(lv) + " (" +
                            std::to_string(rows.size()) + " rows)");
}

const SkillLv::Data* SkillLv::TryGet(int32_t lv) {
    const DataSet* db = TryDb();
    if (db == nullptr) return nullptr;
    const std::vector<Data>& rows = db->data;
    const int32_t maxLv = static_cast<int32_t>(rows.size());
    // With 10 rows, level 10 is logged but passes the next test and gives rows[9], while level 11
    // is logged and gives null.
    if (lv < 1 || lv >= maxLv) LogEx::E(Log::to, "Wrong LV {0}", lv);
    if (lv < 1 || lv > maxLv) return nullptr;
    return &rows[static_cast<size_t>(lv - 1)];
}

}  // namespace Tables
