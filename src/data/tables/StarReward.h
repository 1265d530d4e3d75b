// Tables::StarReward: the star-pass rows in order, each handing out up to four rewards once the
// player holds enough stars.
#pragma once

#include <cstdint>
#include <vector>

#include "data/save/Reward.h"
#include "data/tables/DataBase.h"
#include "data/tables/TableBase.h"
#include "engine/io/JsonFields.h"

namespace Tables {

struct StarRewardData {
    int32_t Idx = 0;           // saved once the row's rewards were received
    int32_t reqStarCount = 0;  // stars (asset star) the player must hold
    std::vector<Reward> rewards;

    DEEPVAULT_JSON_FIELDS(Idx, reqStarCount, rewards)
};

struct StarRewardDataSet : DataBase {
    std::vector<StarRewardData> data;
    int32_t MaxRewardStarCount = 0;  // the top of the star progress bar, authored beside the rows
    void Init(int32_t dataCount) override { Reset(data, dataCount); }
    DEEPVAULT_JSON_FIELDS(version, data, MaxRewardStarCount)
};

class StarReward : public TableBase<StarReward, StarRewardDataSet> {
public:
    static constexpr TableKind kKind = TableKind::StarReward;
    using Data = StarRewardData;

    static constexpr int32_t MAX_REWARD_COUNT = 4;  // rewards a row holds at most

    // The row at a position; outside 0 to count - 1 writes "Wrong index {0}" and then throws
    // std::out_of_range.
    static const Data& Get(int32_t index);
};

}  // namespace Tables
