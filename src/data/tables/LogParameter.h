// Tables::LogParameter: the names analytics parameters are sent under, keyed by the game's
// parameter member names (the special and the default parameters).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/tables/DataBase.h"
#include "data/tables/TableBase.h"
#include "engine/base/Dictionary.h"
#include "engine/io/JsonFields.h"

namespace Tables {

struct LogParameterData {
    std::string id;
    std::string name;  // the name the analytics services receive
    std::string kind;  // an authoring note; no rule reads it

    DEEPVAULT_JSON_FIELDS(id, name, kind)
};

struct LogParameterDataSet : DataBase {
    engine::Dictionary<std::string, LogParameterData> data;
    void Init(int32_t dataCount) override { Reset(data, dataCount); }
    DEEPVAULT_JSON_FIELDS(version, data)
};

class LogParameter : public TableBase<LogParameter, LogParameterDataSet> {
public:
    static constexpr TableKind kKind = TableKind::LogParameter;
    using Data = LogParameterData;

    // The row; null after "Wrong Id <id>".
    static const Data* Get(std::string_view id);
};

}  // namespace Tables
