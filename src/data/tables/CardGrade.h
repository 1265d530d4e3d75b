// Tables::CardGrade: the names and pictures of the four card grades, keyed by the CardGradeKind
// member name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/tables/CardEnums.h"
#include "data/tables/DataBase.h"
#include "data/tables/TableBase.h"
#include "engine/base/Dictionary.h"
#include "engine/io/JsonFields.h"
#include "engine/render/Sprite.h"

namespace Tables {

struct CardGradeData {
    std::string id;  // "normal", "rare", "epic", "legendary"
    std::string name;
    std::string randPackName;
    std::string spriteName;      // card frame, card atlas
    std::string backSpriteName;  // card back, card atlas
    std::string packSprite;      // card pack, item-box atlas

    std::string GetGradeName() const;
    std::string GetRandPackName() const;
    // The frame and back pictures from the card atlas, the pack picture from the item-box atlas.
    engine::SpritePtr GetSprite() const;
    engine::SpritePtr GetBackSprite() const;
    engine::SpritePtr GetPackSprite() const;

    DEEPVAULT_JSON_FIELDS(id, name, randPackName, spriteName, backSpriteName, packSprite)
};

struct CardGradeDataSet : DataBase {
    engine::Dictionary<std::string, CardGradeData> data;
    void Init(int32_t dataCount) override { Reset(data, dataCount); }
    DEEPVAULT_JSON_FIELDS(version, data)
};

class CardGrade : public TableBase<CardGrade, CardGradeDataSet> {
public:
    static constexpr TableKind kKind = TableKind::CardGrade;
    using Data = CardGradeData;

    // The row; null after "Wrong Id <id>".
    static const Data* Get(std::string_view id);
    // The row of the grade's member name; a grade outside 1-4 is looked up as its number.
    static const Data* Get(int32_t grade);
    // The frame picture of the grade row; an id without a row throws std::out_of_range after the
    // look-up's log.
    static engine::SpritePtr GetSprite(std::string_view id);
};

}  // namespace Tables
