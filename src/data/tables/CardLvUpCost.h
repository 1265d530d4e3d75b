// Tables::CardLvUpCost: the price of upgrading a card of a grade from a level, keyed by the text of
// grade * 1000 + level ("2007" for grade 2, level 7).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/tables/DataBase.h"
#include "data/tables/TableBase.h"
#include "engine/base/Dictionary.h"
#include "engine/io/JsonFields.h"

namespace Tables {

struct CardLvUpCostData {
    std::string id;
    int32_t grade = 0;
    int32_t lv = 0;  // level before the upgrade
    int32_t goldCost = 0;
    int32_t expBonus = 0;     // player experience gained
    int32_t requireCard = 0;  // copies of the card spent

    DEEPVAULT_JSON_FIELDS(id, grade, lv, goldCost, expBonus, requireCard)
};

struct CardLvUpCostDataSet : DataBase {
    engine::Dictionary<std::string, CardLvUpCostData> data;
    void Init(int32_t dataCount) override { Reset(data, dataCount); }
    DEEPVAULT_JSON_FIELDS(version, data)
};

class CardLvUpCost : public TableBase<CardLvUpCost, CardLvUpCostDataSet> {
public:
    static constexpr TableKind kKind = TableKind::CardLvUpCost;
    using Data = CardLvUpCostData;

    static std::string GenID(int32_t grade, int32_t lv);
    // The row; null after "Wrong Id <id>".
    static const Data* Get(std::string_view id);
    static const Data* Get(int32_t grade, int32_t lv) { return Get(GenID(grade, lv)); }
    // The row's requireCard / goldCost; throw std::out_of_range when there is no row.
    static int32_t GetRequireCard(int32_t grade, int32_t lv);
    static int32_t GetRequireGold(int32_t grade, int32_t lv);
};

}  // namespace Tables
