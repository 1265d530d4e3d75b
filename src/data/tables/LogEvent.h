// Tables::LogEvent: the names analytics events are sent under, keyed by the game's event member
// name (Stage_Play_Detail, Tutorial_Complete, ...).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/tables/DataBase.h"
#include "data/tables/TableBase.h"
#include "engine/base/Dictionary.h"
#include "engine/io/JsonFields.h"

namespace Tables {

struct LogEventData {
    std::string id;
    std::string logName;          // a "{0}" in it takes the event's sub-name
    bool isDefaultParam = false;  // the default parameters go out first with the event

    DEEPVAULT_JSON_FIELDS(id, logName, isDefaultParam)
};

struct LogEventDataSet : DataBase {
    engine::Dictionary<std::string, LogEventData> data;
    void Init(int32_t dataCount) override { Reset(data, dataCount); }
    DEEPVAULT_JSON_FIELDS(version, data)
};

class LogEvent : public TableBase<LogEvent, LogEventDataSet> {
public:
    static constexpr TableKind kKind = TableKind::LogEvent;
    using Data = LogEventData;

    // The row; null after "Wrong Id <id>".
    static const Data* Get(std::string_view id);
};

}  // namespace Tables
