// Tables::AITrapPosition: per trap card, the tiles on which the PVP AI defender must not build it,
// listed per league family.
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

struct AITrapPositionData {
    std::string cardId;
    // PvpLeagueKind member name -> tile numbers (as the battle's tile controller counts them).
    engine::Dictionary<std::string, std::vector<int32_t>> leagueIgnores;

    DEEPVAULT_JSON_FIELDS(cardId, leagueIgnores)
};

struct AITrapPositionDataSet : DataBase {
    engine::Dictionary<std::string, AITrapPositionData> data;  // by trap card id
    void Init(int32_t dataCount) override { Reset(data, dataCount); }
    DEEPVAULT_JSON_FIELDS(version, data)
};

class AITrapPosition : public TableBase<AITrapPosition, AITrapPositionDataSet> {
public:
    static constexpr TableKind kKind = TableKind::AITrapPosition;
    using Data = AITrapPositionData;

    // The row; null after "Wrong Id <id>".
    static const Data* Get(std::string_view cardId);
};

}  // namespace Tables
