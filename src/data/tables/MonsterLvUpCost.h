// Tables::MonsterLvUpCost: the price of levelling up a monster for the PVP mode, one row per level.
#pragma once

#include <cstdint>
#include <vector>

#include "data/tables/DataBase.h"
#include "data/tables/TableBase.h"
#include "engine/io/JsonFields.h"

namespace Tables {

struct MonsterLvUpCostData {
    int32_t lv = 0;
    int32_t reqGold = 0;  // for the level-up from this level
    int32_t reqKey = 0;

    DEEPVAULT_JSON_FIELDS(lv, reqGold, reqKey)
};

struct MonsterLvUpCostDataSet : DataBase {
    std::vector<MonsterLvUpCostData> data;  // row lv - 1 for level lv
    void Init(int32_t dataCount) override { Reset(data, dataCount); }
    DEEPVAULT_JSON_FIELDS(version, data)
};

class MonsterLvUpCost : public TableBase<MonsterLvUpCost, MonsterLvUpCostDataSet> {
public:
    static constexpr TableKind kKind = TableKind::MonsterLvUpCost;
    using Data = MonsterLvUpCostData;

    // The row of level lv (1 to the number of rows); another level writes "Wrong lv {0}" and
    // throws std::out_of_range.
    static const Data& Get(int32_t lv);
    static int32_t GetReqGold(int32_t lv) { return Get(lv).reqGold; }
    static int32_t GetReqKey(int32_t lv) { return Get(lv).reqKey; }
    // The last row; throws std::out_of_range for an empty table.
    static const Data& GetLast();
};

}  // namespace Tables
