// Tables::AIDefenseStyle: the tuning of the PVP AI defender; rates are percent chances per AI turn.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/DataBase.h"
#include "data/tables/TableBase.h"
#include "engine/base/Dictionary.h"
#include "engine/io/JsonFields.h"

namespace Tables {

struct AIDefenseStyleData {
    std::string id;
    int32_t gameStartWaitDelay = 0;         // whole seconds, the first wait is drawn from 0 to this
    int32_t treasureCareRate = 0;           // %
    int32_t lowestHpCareRate = 0;           // %
    int32_t mergeRate = 0;                  // %
    int32_t mergeMaxConsiderRate = 0;       // % chance of giving up a merge onto a trap above merge level 2
    int32_t locateCareRate = 0;             // %
    int32_t fieldCareRate = 0;              // %
    std::vector<int32_t> floorPreferRates;  // weight of floor index + 1 when choosing where to install
    float actionDelayMin = 0;               // seconds between AI turns
    float actionDelayMax = 0;

    DEEPVAULT_JSON_FIELDS(id, gameStartWaitDelay, treasureCareRate, lowestHpCareRate, mergeRate,
                          mergeMaxConsiderRate, locateCareRate, fieldCareRate, floorPreferRates,
                          actionDelayMin, actionDelayMax)
};

struct AIDefenseStyleDataSet : DataBase {
    engine::Dictionary<std::string, AIDefenseStyleData> data;
    void Init(int32_t dataCount) override { Reset(data, dataCount); }
    DEEPVAULT_JSON_FIELDS(version, data)
};

class AIDefenseStyle : public TableBase<AIDefenseStyle, AIDefenseStyleDataSet> {
public:
    static constexpr TableKind kKind = TableKind::AIDefenseStyle;
    using Data = AIDefenseStyleData;

    // The row; null after "Wrong Id <id>".
    static const Data* Get(std::string_view id);
};

}  // namespace Tables
