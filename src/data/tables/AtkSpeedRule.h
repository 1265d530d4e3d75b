// Tables::AtkSpeedRule: the word the card screens show for an attack speed, by ascending upper bounds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/tables/DataBase.h"
#include "data/tables/TableBase.h"
#include "engine/io/JsonFields.h"

namespace Tables {

struct AtkSpeedRuleData {
    int32_t idx = 0;
    float spd = 0;  // upper bound of the speeds the row names
    std::string langId;

    DEEPVAULT_JSON_FIELDS(idx, spd, langId)
};

struct AtkSpeedRuleDataSet : DataBase {
    std::vector<AtkSpeedRuleData> data;
    void Init(int32_t dataCount) override { Reset(data, dataCount); }
    DEEPVAULT_JSON_FIELDS(version, data)
};

class AtkSpeedRule : public TableBase<AtkSpeedRule, AtkSpeedRuleDataSet> {
public:
    static constexpr TableKind kKind = TableKind::AtkSpeedRule;
    using Data = AtkSpeedRuleData;

    // The localized word of the first row whose bound is at least spd; beyond the last bound a
    // warning and an empty text.
    static std::string GetName(float spd);
};

}  // namespace Tables
