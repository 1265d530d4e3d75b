// Row sets that keep their rows as JSON values, for a design table registered before its typed
// rows and look-ups are written: rows by id, or a list of rows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/tables/DataBase.h"
#include "data/tables/TableBase.h"
#include "engine/base/Dictionary.h"
#include "engine/io/Json.h"
#include "engine/io/JsonFields.h"

namespace Tables {

// "data": an object of rows by id.
struct JsonKeyedDataSet : DataBase {
    engine::Dictionary<std::string, engine::Json> data;
    void Init(int32_t dataCount) override { Reset(data, dataCount); }
    DEEPVAULT_JSON_FIELDS(version, data)
};

// "data": an array of rows.
struct JsonListDataSet : DataBase {
    std::vector<engine::Json> data;
    void Init(int32_t dataCount) override { Reset(data, dataCount); }
    DEEPVAULT_JSON_FIELDS(version, data)
};

}  // namespace Tables
