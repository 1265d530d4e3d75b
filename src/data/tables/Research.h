// Tables::Research: the researches the player can pick, keyed by id in table order, each raising
// one stat by its option value per research level.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/tables/DataBase.h"
#include "data/tables/TableBase.h"
#include "engine/base/Dictionary.h"
#include "engine/io/Json.h"
#include "engine/io/JsonFields.h"
#include "engine/render/Sprite.h"
#include "foundation/STAT.h"

namespace Tables {

struct ResearchData {
    std::string id;
    std::string nameId;
    std::string descId;        // a format with {0} for the current bonus
    std::string spriteName;    // research atlas
    int32_t unlockUserLv = 0;  // player level from which the research can be picked
    int32_t maxLv = 0;
    int32_t pickRate = 0;      // weight in the research roll; 0 is never picked
    STAT statId = STAT::None;  // the stat raised; None when the column names no stat
    float optionValue = 0;     // bonus per research level

    std::string GetName() const;
    // The description with optionValue x lv in place of {0}.
    std::string GetDesc(int32_t lv) const;
    float GetOptionValue(int32_t lv) const { return optionValue * static_cast<float>(lv); }
    engine::SpritePtr GetSprite() const;

    // The stat column is taken by member name or number. A name that is no stat leaves the row
    // without a stat (logged once here, and again by the rules that read it) instead of failing
    // the whole table: one mistyped research must not keep every later table from loading.
    void AfterJsonRead();

    template <class Self, class Visitor>
    static void JsonFieldsOf(Self& self, Visitor& visit) {
        visit("id", self.id);
        visit("nameId", self.nameId);
        visit("descId", self.descId);
        visit("spriteName", self.spriteName);
        visit("unlockUserLv", self.unlockUserLv);
        visit("maxLv", self.maxLv);
        visit("pickRate", self.pickRate);
        visit("statId", self.statIdColumn);
        visit("optionValue", self.optionValue);
    }

    engine::Json statIdColumn;  // the stat column as authored
};

struct ResearchDataSet : DataBase {
    engine::Dictionary<std::string, ResearchData> data;
    void Init(int32_t dataCount) override { Reset(data, dataCount); }
    DEEPVAULT_JSON_FIELDS(version, data)
};

class Research : public TableBase<Research, ResearchDataSet> {
public:
    static constexpr TableKind kKind = TableKind::Research;
    using Data = ResearchData;

    // The row; null after the error "Wrong Id - <id>".
    static const Data* Get(std::string_view id);
};

}  // namespace Tables
