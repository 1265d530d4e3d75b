// Tables::Present: one-time gifts keyed by id in table order, each handed out once its condition
// has any progress at all.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/rules/CondiInfo.h"
#include "data/save/Reward.h"
#include "data/tables/DataBase.h"
#include "data/tables/TableBase.h"
#include "engine/base/Dictionary.h"
#include "engine/io/JsonFields.h"
#include "engine/text/EnumNames.h"

namespace Tables {

struct PresentData {
    enum class Kind : int32_t { tutorial = 0 };
    DEEPVAULT_ENUM_NAMES_IN_CLASS(Kind, tutorial)

    std::string id;  // saved among the received presents once given
    Kind kind = Kind::tutorial;
    CondiInfo condi;  // any progress of its key makes the present receivable; its count is not read
    Reward reward;

    DEEPVAULT_JSON_FIELDS(id, kind, condi, reward)
};

struct PresentDataSet : DataBase {
    engine::Dictionary<std::string, PresentData> data;
    void Init(int32_t dataCount) override { Reset(data, dataCount); }
    DEEPVAULT_JSON_FIELDS(version, data)
};

class Present : public TableBase<Present, PresentDataSet> {
public:
    static constexpr TableKind kKind = TableKind::Present;
    using Data = PresentData;
    using Kind = PresentData::Kind;

    // The row; null after the error "[Table] Key Not Found <id>".
    static const Data* Get(std::string_view id);
    // In table order, the presents not yet received whose condition key has a progress other than
    // 0 in the open save. Without an open save, none (with an error).
    static std::vector<const Data*> GetReceivablePresents();
};

}  // namespace Tables
