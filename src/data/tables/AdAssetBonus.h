// Tables::AdAssetBonus: the currency bonus a rewarded ad offers, one row per range of player
// levels, in ascending userLv, each with the ranged rewards one of which is offered.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/save/Reward.h"
#include "data/tables/DataBase.h"
#include "data/tables/TableBase.h"
#include "engine/io/JsonFields.h"

namespace Tables {

struct AdAssetBonusRangeReward {
    Reward::Kind kind = Reward::Kind::None;
    std::string id;
    int32_t minVal = 0;  // both ends given
    int32_t maxVal = 0;

    // A new reward with a count drawn in [minVal, maxVal].
    Reward GetReward() const;

    DEEPVAULT_JSON_FIELDS(kind, id, minVal, maxVal)
};

struct AdAssetBonusData {
    int32_t index = 0;
    int32_t userLv = 0;                                 // player level from which the row applies
    std::vector<AdAssetBonusRangeReward> rangeRewards;  // at most MAX_REWARD_KIND

    // One of rangeRewards with equal odds; null when the row has none.
    const AdAssetBonusRangeReward* GetRangeReward() const;

    DEEPVAULT_JSON_FIELDS(index, userLv, rangeRewards)
};

struct AdAssetBonusDataSet : DataBase {
    std::vector<AdAssetBonusData> data;
    void Init(int32_t dataCount) override { Reset(data, dataCount); }
    DEEPVAULT_JSON_FIELDS(version, data)
};

class AdAssetBonus : public TableBase<AdAssetBonus, AdAssetBonusDataSet> {
public:
    static constexpr TableKind kKind = TableKind::AdAssetBonus;
    using Data = AdAssetBonusData;
    using RangeReward = AdAssetBonusRangeReward;

    static constexpr int32_t MAX_REWARD_KIND = 2;

    // The row of exactly that level, else the last row below it, else the first row (a level
    // below every row). An empty table throws std::out_of_range.
    static const Data& Get(int32_t userLv);
};

}  // namespace Tables
