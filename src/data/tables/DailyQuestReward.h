// Tables::DailyQuestReward: the prize of each daily stamp board, a list where row n belongs to
// board n (0 to 4), each drawing one of its candidate rewards by weight.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/save/Reward.h"
#include "data/tables/DataBase.h"
#include "data/tables/TableBase.h"
#include "engine/io/JsonFields.h"

namespace Tables {

struct DailyQuestRewardData {
    struct Rewardable {
        Reward reward;
        int32_t ratio = 0;  // an authoring note; the draw reads the row's weights

        DEEPVAULT_JSON_FIELDS(reward, ratio)
    };

    int32_t No = 0;            // the board number, for the authors
    int32_t RequireStamp = 0;  // no rule reads it
    std::vector<Rewardable> rewardables;
    std::vector<int32_t> weights;  // pick weight of each candidate, parallel to rewardables

    // One candidate's reward, drawn by weight. Throws std::out_of_range (after an error line) when
    // no candidate can be drawn: every weight 0, or a weight without its candidate.
    const Reward& GetReward() const;

    DEEPVAULT_JSON_FIELDS(No, RequireStamp, rewardables, weights)
};

struct DailyQuestRewardDataSet : DataBase {
    std::vector<DailyQuestRewardData> data;
    void Init(int32_t dataCount) override { Reset(data, dataCount); }
    DEEPVAULT_JSON_FIELDS(version, data)
};

class DailyQuestReward : public TableBase<DailyQuestReward, DailyQuestRewardDataSet> {
public:
    static constexpr TableKind kKind = TableKind::DailyQuestReward;
    using Data = DailyQuestRewardData;

    static constexpr int32_t MAX_REWARD_PROB_COUNT = 3;  // candidates a row offers at most

    // The row of the board; an index outside the rows logs "Wrong index <index>" and then throws
    // std::out_of_range.
    static const Data& Get(int32_t index);
    static const Reward& GetReward(int32_t index) { return Get(index).GetReward(); }
};

}  // namespace Tables
