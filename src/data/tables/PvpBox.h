// Tables::PvpBox: the PVP reward box, a list of reward sets of which one is drawn by weight.
#pragma once

#include <cstdint>
#include <vector>

#include "data/save/Reward.h"
#include "data/tables/DataBase.h"
#include "data/tables/TableBase.h"
#include "engine/io/JsonFields.h"

namespace Tables {

struct PvpBoxData {
    int32_t index = 0;
    int32_t ratio = 0;  // an authoring note; the draw reads the data set's weights
    std::vector<Reward> rewards;

    DEEPVAULT_JSON_FIELDS(index, ratio, rewards)
};

struct PvpBoxDataSet : DataBase {
    std::vector<PvpBoxData> data;
    std::vector<int32_t> weights;  // pick weight of each row, parallel to data

    void Init(int32_t dataCount) override {
        Reset(data, dataCount);
        weights.clear();
    }
    DEEPVAULT_JSON_FIELDS(version, data, weights)
};

class PvpBox : public TableBase<PvpBox, PvpBoxDataSet> {
public:
    static constexpr TableKind kKind = TableKind::PvpBox;
    using Data = PvpBoxData;

    static constexpr int32_t MAX_REWARD_COUNT = 3;  // rewards a row holds at most

    // The row at the index; outside the rows "Wrong index <index>" is logged and then
    // std::out_of_range thrown.
    static const Data& Get(int32_t index);
    // The rewards of one row drawn by weights (the row's own list). Throws std::out_of_range, after
    // an error line, when no row can be drawn: every weight 0, or a weight without its row.
    static const std::vector<Reward>& GetRewards();
};

}  // namespace Tables
