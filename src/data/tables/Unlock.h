// Tables::Unlock: the features, chapters, shop products, passes and contents that open when the
// player's condition progress reaches a row's total, keyed by UnlockKind member name in table order.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/rules/CondiInfo.h"
#include "data/tables/DataBase.h"
#include "data/tables/TableBase.h"
#include "engine/base/Dictionary.h"
#include "engine/io/JsonFields.h"
#include "engine/text/EnumNames.h"

namespace Tables {

struct UnlockData {
    // What opening the row does: chapter rows open the chapter `contentsId`; shop and promotion
    // rows the shop product `contentsId`; pass rows the pass `contentsId`; a contents row "pvp"
    // opens PVP; game and lobby rows only mark their feature unlocked.
    enum class Category : int32_t {
        game = 0,
        lobby = 1,
        chapter = 2,
        shop = 3,
        promotion = 4,
        pass = 5,
        contents = 6
    };
    DEEPVAULT_ENUM_NAMES_IN_CLASS(Category, game, lobby, chapter, shop, promotion, pass, contents)

    std::string id;  // an UnlockKind member name
    Category category = Category::game;
    std::string contentsId;  // chapter id, shop product id, PassKind name or a contents word
    CondiInfo condi;         // opens once the progress of condi's key reaches condi.count

    DEEPVAULT_JSON_FIELDS(id, category, contentsId, condi)
};

struct UnlockDataSet : DataBase {
    engine::Dictionary<std::string, UnlockData> data;
    void Init(int32_t dataCount) override { Reset(data, dataCount); }
    DEEPVAULT_JSON_FIELDS(version, data)
};

class Unlock : public TableBase<Unlock, UnlockDataSet> {
public:
    static constexpr TableKind kKind = TableKind::Unlock;
    using Data = UnlockData;
    using Category = UnlockData::Category;

    // The row; null after the error "[Table] Key Not Found <id>".
    static const Data* Get(std::string_view id);
    // The id of the first row, in table order, that opens the chapter; nullopt when none does.
    static std::optional<std::string> GetChapterUnlockId(std::string_view chapterId);
};

}  // namespace Tables
