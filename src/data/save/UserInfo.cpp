// The player's level-ups from experience.
#include "data/save/UserInfo.h"

#include <algorithm>

namespace UserData {

void UserInfo::AddLv(int32_t adder) {
    const std::optional<int32_t> maxLv = UserLvRows::GetMaxLv();
    if (!maxLv) return;
    lv = static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(lv) + adder, *maxLv));
}

int32_t UserInfo::AddExp(int32_t expUpper) {
    if (UserLvRows::IsMaxLv(lv)) return 0;
    // Held in 64 bits: a huge gain must not wrap the experience negative on its way down.
    int64_t total = static_cast<int64_t>(exp) + expUpper;
    int32_t gained = 0;
    while (true) {
        const std::optional<UserLvRow> row = UserLvRows::Get(lv);
        if (!row || total < row->reqExp) break;
        const int32_t before = lv;
        AddLv(1);
        // Levels the table numbers wrongly could hold the level still: the climb ends there.
        if (lv == before) break;
        total -= row->reqExp;
        ++gained;
        if (UserLvRows::IsMaxLv(lv)) {
            total = 0;
            break;
        }
    }
    exp = static_cast<int32_t>(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
    return gained;
}

}  // namespace UserData
