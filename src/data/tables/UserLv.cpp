// Player-level look-ups and the search for the next level that lifts a limit.
#include "data/tables/UserLv.h"

#include "data/tables/TableLookup.h"

namespace Tables {

namespace {

// Finds levels by row position and searches a column for the next rise. The three public searches
// differ only in the column they hand over. The row of lv is read first, so a level without a row
// throws before the loop and lv - 1 is a valid start index. The row of lv is scanned too, but
// cannot exceed itself. With column values 10, 10, 12 and lv 1, the third row is the first above
// 10, giving 3.
template <class Column>
int32_t NextRise(int32_t lv, Column column) {
    const std::vector<UserLvData>& rows = UserLv::Db().data;
    const int32_t now = column(UserLv::Get(lv));
    for (size_t i = static_cast<size_t>(lv - 1); i < rows.size(); ++i) {
        if (column(rows[i]) > now) return rows[i].lv;
    }
    return lv;
}

}  // namespace

const UserLv::Data& UserLv::Get(int32_t lv) {
    return Lookup::AtLevel(Db().data, lv, "UserLv");
}

const UserLv::Data* UserLv::TryGet(int32_t lv) {
    const DataSet* db = TryDb();
    return db != nullptr ? Lookup::TryAtLevel(db->data, lv) : nullptr;
}

const UserLv::Data& UserLv::GetMax() {
    const std::vector<Data>& rows = Db().data;
    return Lookup::AtLevel(rows, static_cast<int32_t>(rows.size()), "UserLv");
}

bool UserLv::IsMaxLv(int32_t lv) {
    // Levels past the last row count as maximum too. Comparing in 64 bits keeps a negative lv from
    // turning into a huge unsigned number.
    return static_cast<int64_t>(lv) >= static_cast<int64_t>(Db().data.size());
}

int32_t UserLv::GetFindNextLimitUpLv(int32_t lv) {
    return NextRise(lv, [](const Data& row) { return row.cardLvUpLimit; });
}

int32_t UserLv::GetFindNextMonsterLimitUpLv(int32_t lv) {
    return NextRise(lv, [](const Data& row) { return row.monsterLvUpLimit; });
}

int32_t UserLv::GetFindNextResearchLimitUpLv(int32_t lv) {
    return NextRise(lv, [](const Data& row) { return row.researchLimitCount; });
}

}  // namespace Tables
