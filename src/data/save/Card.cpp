// An owned card's level-ups.
#include "data/save/Card.h"

#include <algorithm>
#include <optional>

#include "data/save/UserLvRows.h"

namespace UserData {

void Card::AddLv(int32_t adder) {
    const std::optional<int32_t> cap = UserLvRows::GetMaxCardLvUpLimit();
    if (!cap) return;
    // Added in 64 bits so a large adder cannot wrap before the cap applies: level 9 plus 3 under a
    // cap of 10 gives 10.
    lv = static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(lv) + adder, *cap));
}

void Card::LvUp(int32_t cost) {
    AddLv(1);
    count -= cost;
}

const Tables::Card::Data* Card::tbl() const {
    return Tables::Card::Get(id);
}

}  // namespace UserData
