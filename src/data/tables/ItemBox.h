// Tables::ItemBox: every box the player opens for several rewards at once (card packs, bonus boxes,
// shop card boxes, asset boxes), keyed by box id, each written as typed records under keywords.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/tables/DataBase.h"
#include "data/tables/ItemBoxData.h"
#include "data/tables/TableBase.h"
#include "engine/base/Dictionary.h"
#include "engine/io/JsonFields.h"
#include "engine/render/Sprite.h"

// A box is an object whose keys are keyword names, spelled exactly, each holding an array of that
// keyword's records; the keys keep their text order. Any other key (NONE included), or a value
// that is not such an array, fails the whole table's read. Boxes are never written.
template <>
struct engine::JsonCodec<Tables::ItemBoxes::Data> {
    static void Read(engine::JsonReader& reader, const engine::Json& json, Tables::ItemBoxes::Data& out);
    static engine::Json Write(const engine::JsonWriter& writer, const Tables::ItemBoxes::Data& value);
};

namespace Tables {

struct ItemBoxDataSet : DataBase {
    engine::Dictionary<std::string, ItemBoxes::Data> data;

    void Init(int32_t dataCount) override { Reset(data, dataCount); }
    // Each box learns its id, for the log lines of its opening.
    void AfterJsonRead() {
        for (auto& [id, box] : data)
            box.id = id;
    }
    DEEPVAULT_JSON_FIELDS(version, data)
};

class ItemBox : public TableBase<ItemBox, ItemBoxDataSet> {
public:
    static constexpr TableKind kKind = TableKind::ItemBox;
    using Data = ItemBoxes::Data;
    using Keyword = ItemBoxes::Keyword;
    using BoxInfo = ItemBoxes::BoxInfo;
    using BonusBoxPick = ItemBoxes::BonusBoxPick;
    using CardGradePick = ItemBoxes::CardGradePick;
    using CardGradePickUnlock = ItemBoxes::CardGradePickUnlock;
    using ShopCardBoxPick = ItemBoxes::ShopCardBoxPick;
    using Asset = ItemBoxes::Asset;
    using Card = ItemBoxes::Card;
    using Desc = ItemBoxes::Desc;

    // The box; an absent id throws std::out_of_range (nothing is logged).
    static const Data& Get(std::string_view itemID);
    // The box, or null when absent (nothing is logged).
    static const Data* Find(std::string_view itemID) { return Db().data.Find(itemID); }
    // -1 unless the box is a card-grade box; else the grade of its first cardGradePick, else of
    // its first cardGradePickUnlock, else -1.
    static int32_t GetCardBoxGrade(std::string_view id);
    // The first desc's sprite from the item-box atlas; none when it is empty.
    static engine::SpritePtr GetBoxSprite(std::string_view id);
    // The first desc's frameSprite from the item-box atlas; the general "UI_asset_frame" when empty.
    static engine::SpritePtr GetBoxFrame(std::string_view id);
    static const std::type_info* GetType(Keyword key) { return ItemBoxes::GetType(key); }
    template <class T>
    static Keyword GetKeyword() {
        return ItemBoxes::GetKeyword<T>();
    }
};

}  // namespace Tables
