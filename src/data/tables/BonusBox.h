// Tables::BonusBox: the timed bonus box by grade (row grade - 1): the item box it opens, its
// picture, and the keys and seconds it takes to open.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/tables/DataBase.h"
#include "data/tables/TableBase.h"
#include "engine/io/JsonFields.h"
#include "engine/render/Sprite.h"

namespace Tables {

struct BonusBoxData {
    std::string id;          // row id, not a key
    std::string itemBoxId;   // Tables::ItemBox opened when the box is received
    std::string spriteName;  // item-box atlas
    int32_t reqKey = 0;      // keys needed to unlock the box
    int32_t reqTime = 0;     // seconds an unlocked box takes before it can be received

    engine::SpritePtr GetSprite() const;

    DEEPVAULT_JSON_FIELDS(id, itemBoxId, spriteName, reqKey, reqTime)
};

struct BonusBoxDataSet : DataBase {
    std::vector<BonusBoxData> data;  // row grade - 1 for box grade grade
    void Init(int32_t dataCount) override { Reset(data, dataCount); }
    DEEPVAULT_JSON_FIELDS(version, data)
};

class BonusBox : public TableBase<BonusBox, BonusBoxDataSet> {
public:
    static constexpr TableKind kKind = TableKind::BonusBox;
    using Data = BonusBoxData;

    // The row of a grade. A grade above the highest first writes "cardBoxno <grade>"; any grade
    // outside 1 to GetMax() then throws std::out_of_range.
    static const Data& Get(int32_t grade);
    // The highest box grade.
    static int32_t GetMax() { return static_cast<int32_t>(Db().data.size()); }
};

}  // namespace Tables
