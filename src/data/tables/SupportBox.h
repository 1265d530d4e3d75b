// Tables::SupportBox: the support box offered after a lost stage or PVP match, one row per range of
// player levels, in ascending userLv.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/save/Reward.h"
#include "data/tables/DataBase.h"
#include "data/tables/TableBase.h"
#include "engine/io/JsonFields.h"

namespace Tables {

struct SupportBoxData {
    std::string id;
    int32_t userLv = 0;           // player level from which the row applies
    std::vector<Reward> rewards;  // at most MAX_REWARD

    DEEPVAULT_JSON_FIELDS(id, userLv, rewards)
};

struct SupportBoxDataSet : DataBase {
    std::vector<SupportBoxData> data;
    void Init(int32_t dataCount) override { Reset(data, dataCount); }
    DEEPVAULT_JSON_FIELDS(version, data)
};

class SupportBox : public TableBase<SupportBox, SupportBoxDataSet> {
public:
    static constexpr TableKind kKind = TableKind::SupportBox;
    using Data = SupportBoxData;

    static constexpr int32_t MAX_REWARD = 3;

    // The row at an index; outside the rows writes "Wrong index <index>" and throws
    // std::out_of_range.
    static const Data& Get(int32_t index);
    // The rewards of the row for the player level: the row of exactly that level, else the last row
    // below it; null above every row's level (no support box). A level below the first row has
    // no row to fall back on: logged, and the first row's rewards are given.
    static const std::vector<Reward>* GetRewards(int32_t userLv);
};

}  // namespace Tables
