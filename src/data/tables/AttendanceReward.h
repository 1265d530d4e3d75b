// Tables::AttendanceReward: the attendance calendar, one row per day in order.
#pragma once

#include <cstdint>
#include <vector>

#include "data/save/Reward.h"
#include "data/tables/DataBase.h"
#include "data/tables/TableBase.h"
#include "engine/io/JsonFields.h"

namespace Tables {

struct AttendanceRewardData {
    int32_t index = 0;  // compared with the saved index of the next reward
    int32_t day = 0;    // calendar day, shown through the text "2100"
    Reward reward;

    const Reward& GetReward() const { return reward; }

    DEEPVAULT_JSON_FIELDS(index, day, reward)
};

struct AttendanceRewardDataSet : DataBase {
    std::vector<AttendanceRewardData> data;
    void Init(int32_t dataCount) override { Reset(data, dataCount); }
    DEEPVAULT_JSON_FIELDS(version, data)
};

class AttendanceReward : public TableBase<AttendanceReward, AttendanceRewardDataSet> {
public:
    static constexpr TableKind kKind = TableKind::AttendanceReward;
    using Data = AttendanceRewardData;

    // The row at a position; outside 0 to count - 1 writes "Wrong index {0}" and then throws
    // std::out_of_range.
    static const Data& Get(int32_t index);
};

}  // namespace Tables
