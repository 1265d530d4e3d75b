// The player-level rows, as the saved parts read them.
#include "data/save/UserLvRows.h"

#include <type_traits>

#include "data/tables/UserLv.h"
#include "engine/io/Json.h"
#include "foundation/LogEx.h"

namespace UserData {

namespace {

// Keeps the table's own order, which the lookups below rely on: they find a level by its position
// and take the last row as the highest.
template <class DataSet>
std::vector<UserLvRow> RowsOf(const DataSet& db) {
    std::vector<UserLvRow> rows;
    rows.reserve(db.data.size());
    for (const auto& row : db.data) {
        rows.push_back({row.lv, row.reqExp, row.cardLvUpLimit});
    }
    return rows;
}

}  // namespace

std::vector<UserLvRow> UserLvRows::All() {
    if (!Tables::UserLv::isLoaded()) return {};
    return RowsOf(Tables::UserLv::Db());
}

// Picks by position and does not look at the row's lv column: level 3 reads rows[2]. Each call
// copies the whole table through All().
std::optional<UserLvRow> UserLvRows::Get(int32_t lv) {
    const std::vector<UserLvRow> rows = All();
    if (lv < 1 || static_cast<size_t>(lv) > rows.size()) {
        LogEx::E(Log::to, "Wrong lv {0}", lv);
        return std::nullopt;
    }
    return rows[static_cast<size_t>(lv - 1)];
}

std::optional<int32_t> UserLvRows::GetMaxLv() {
    const std::vector<UserLvRow> rows = All();
    if (rows.empty()) {
        LogEx::E(Log::UD, "the player-level table has no rows");
        return std::nullopt;
    }
    return rows.back().lv;
}

std::optional<int32_t> UserLvRows::GetMaxCardLvUpLimit() {
    const std::vector<UserLvRow> rows = All();
    if (rows.empty()) {
        LogEx::E(Log::UD, "the player-level table has no rows");
        return std::nullopt;
    }
    return rows.back().cardLvUpLimit;
}

// Compares with the row count, not the last row's lv: with 50 rows, 49 gives false and 50 gives
// true. A negative level counts as 0, since cast directly it would become a huge number and pass
// as the highest.
bool UserLvRows::IsMaxLv(int32_t lv) {
    return static_cast<size_t>(lv < 0 ? 0 : lv) >= All().size();
}

}  // namespace UserData
