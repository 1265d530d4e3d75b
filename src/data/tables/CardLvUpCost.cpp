// Card level-up price look-ups.
#include "data/tables/CardLvUpCost.h"

#include "data/tables/TableLookup.h"

namespace Tables {

// Builds the row key from grade and level and reads upgrade prices through it; the sum is widened
// to 64 bits so a large grade cannot overflow, and keys stay distinct only while levels are below
// 1000, since grade 1 level 1000 and grade 2 level 0 both give "2000".
std::string CardLvUpCost::GenID(int32_t grade, int32_t lv) {
    return std::to_string(static_cast<int64_t>(grade) * 1000 + lv);
}

const CardLvUpCost::Data* CardLvUpCost::Get(std::string_view id) {
    return Lookup::ById(Db().data, id);
}

int32_t CardLvUpCost::GetRequireCard(int32_t grade, int32_t lv) {
    const std::string id = GenID(grade, lv);
    return Lookup::Require(Get(id), "CardLvUpCost", id).requireCard;
}

int32_t CardLvUpCost::GetRequireGold(int32_t grade, int32_t lv) {
    const std::string id = GenID(grade, lv);
    return Lookup::Require(Get(id), "CardLvUpCost", id).goldCost;
}

}  // namespace Tables
