// UserData::UserLvRows: what the saved parts read of the player-level table: each level's
// experience to the next and the highest card level it allows. Row n - 1 describes level n.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace UserData {

struct UserLvRow {
    int32_t lv = 0;
    int32_t reqExp = 0;         // experience needed at this level to reach the next
    int32_t cardLvUpLimit = 0;  // highest card level reachable at this player level
};

class UserLvRows {
public:
    // Every row in level order; empty while the table is not loaded.
    static std::vector<UserLvRow> All();
    // The row of level lv; nullopt after the error "Wrong lv {0}" for a level without a row.
    static std::optional<UserLvRow> Get(int32_t lv);
    // The highest level (the last row's); nullopt, with an error, for an empty table.
    static std::optional<int32_t> GetMaxLv();
    // The card-level cap of the highest player level; nullopt, with an error, for an empty table.
    static std::optional<int32_t> GetMaxCardLvUpLimit();
    // lv is the last level or beyond it (true for any level while the table is empty).
    static bool IsMaxLv(int32_t lv);
};

}  // namespace UserData
