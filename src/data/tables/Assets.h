// Tables::Assets: the currencies and tickets as the screens show them: name, icon and reward
// picture, keyed by AssetKind, TicketKind and PriceKind member names.
#pragma once

#include <string>
#include <string_view>

#include "data/tables/DataBase.h"
#include "data/tables/TableBase.h"
#include "engine/base/Dictionary.h"
#include "engine/io/JsonFields.h"
#include "engine/render/Sprite.h"

namespace Tables {

struct AssetsData {
    std::string id;
    std::string nameId;        // text id of the display name
    std::string kind;          // read by no code
    std::string sprite;        // icon in the general icons atlas
    std::string rewardSprite;  // picture shown when given as a reward, general icons atlas

    std::string GetName() const;
    engine::SpritePtr GetSprite() const;
    engine::SpritePtr GetRewardSprite() const;

    DEEPVAULT_JSON_FIELDS(id, nameId, kind, sprite, rewardSprite)
};

struct AssetsDataSet : DataBase {
    engine::Dictionary<std::string, AssetsData> data;
    void Init(int32_t dataCount) override { Reset(data, dataCount); }
    DEEPVAULT_JSON_FIELDS(version, data)
};

class Assets : public TableBase<Assets, AssetsDataSet> {
public:
    static constexpr TableKind kKind = TableKind::Assets;
    using Data = AssetsData;

    // The row; null after the error "[Table] Key Not Found <id>".
    static const Data* Get(std::string_view id);
    // The row's icon or reward picture; none (after the look-up's log) for an id without a row.
    static engine::SpritePtr GetSprite(std::string_view id);
    static engine::SpritePtr GetRewardSprite(std::string_view id);
};

}  // namespace Tables
