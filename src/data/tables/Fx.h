// Tables::Fx: the template and placement of each effect id. Effect ids double as the names of the
// skeleton animation events that show effects on monsters.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/tables/DataBase.h"
#include "data/tables/TableBase.h"
#include "engine/base/Dictionary.h"
#include "engine/io/JsonFields.h"

namespace Tables {

struct FxData {
    std::string id;
    std::string prefabName;
    bool isPool = false;       // preloaded into the effect pool at start (three copies)
    bool isFollow = false;     // an effect shown at a skeleton bone keeps following it
    std::string animBoneName;  // bone an animation-event effect is shown at; empty: the body

    DEEPVAULT_JSON_FIELDS(id, prefabName, isPool, isFollow, animBoneName)
};

struct FxDataSet : DataBase {
    engine::Dictionary<std::string, FxData> data;
    void Init(int32_t dataCount) override { Reset(data, dataCount); }
    DEEPVAULT_JSON_FIELDS(version, data)
};

class Fx : public TableBase<Fx, FxDataSet> {
public:
    static constexpr TableKind kKind = TableKind::Fx;
    using Data = FxData;

    // The row; null after "Wrong Id <id>".
    static const Data* Get(std::string_view id);
};

}  // namespace Tables
