// Tables::ResourceInfo: resource ids mapped to paths.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/tables/DataBase.h"
#include "data/tables/TableBase.h"
#include "engine/base/Dictionary.h"
#include "engine/io/JsonFields.h"

namespace Tables {

struct ResourceInfoData {
    std::string id;
    std::string path;
    DEEPVAULT_JSON_FIELDS(id, path)
};

struct ResourceInfoDataSet : DataBase {
    engine::Dictionary<std::string, ResourceInfoData> data;
    void Init(int32_t dataCount) override { Reset(data, dataCount); }
    DEEPVAULT_JSON_FIELDS(version, data)
};

class ResourceInfo : public TableBase<ResourceInfo, ResourceInfoDataSet> {
public:
    static constexpr TableKind kKind = TableKind::ResourceInfo;
    using Data = ResourceInfoData;

    // The row; null after "[Table] Key Not Found <id>".
    static const Data* Get(std::string_view id);
    // The row's path; empty for an id without a row.
    static std::string GetPath(std::string_view id);
};

}  // namespace Tables
