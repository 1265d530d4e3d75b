// Monster level-up price look-ups.
#include "data/tables/MonsterLvUpCost.h"

#include <stdexcept>

#include "data/tables/TableLookup.h"

namespace Tables {

// Gives level-up price rows by level, or the last one.
const MonsterLvUpCost::Data& MonsterLvUpCost::Get(int32_t lv) {
    return Lookup::AtLevel(Db().data, lv, "MonsterLvUpCost");
}

const MonsterLvUpCost::Data& MonsterLvUpCost::GetLast() {
    const std::vector<Data>& rows = Db().data;
    // Checked first because back() on an empty vector is undefined behaviour.
    if (rows.empty()) throw std::out_of_range("Tables::MonsterLvUpCost has no rows");
    return rows.back();
}

}  // namespace Tables
