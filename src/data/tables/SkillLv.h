// Tables::SkillLv: the battle experience each user-skill level needs before the next, one row per
// level.
#pragma once

#include <cstdint>
#include <vector>

#include "data/tables/DataBase.h"
#include "data/tables/TableBase.h"
#include "engine/io/JsonFields.h"

namespace Tables {

struct SkillLvData {
    int32_t lv = 0;
    int32_t reqExp = 0;  // battle experience from this level to the next

    DEEPVAULT_JSON_FIELDS(lv, reqExp)
};

struct SkillLvDataSet : DataBase {
    std::vector<SkillLvData> data;  // row lv - 1 for level lv
    void Init(int32_t dataCount) override { Reset(data, dataCount); }
    DEEPVAULT_JSON_FIELDS(version, data)
};

class SkillLv : public TableBase<SkillLv, SkillLvDataSet> {
public:
    static constexpr TableKind kKind = TableKind::SkillLv;
    using Data = SkillLvData;

    // The number of rows: the highest user-skill level.
    static int32_t MAX_LV();
    // The row of level lv. The top level has no next one, so asking for it writes "Wrong LV {0}"
    // yet gives its row; a level below 1 or above MAX_LV writes the same and throws
    // std::out_of_range.
    static const Data& Get(int32_t lv);
    // Get without the throw: null after the same log for a level below 1 or above MAX_LV, or, with
    // nothing logged, while the table is not loaded.
    static const Data* TryGet(int32_t lv);
    static int32_t GetReqExp(int32_t lv) { return Get(lv).reqExp; }
};

}  // namespace Tables
