// Tables::UserLv: the player levels, one row per level (row lv - 1 for level lv), with the
// experience each needs and the limits each lifts.
#pragma once

#include <cstdint>
#include <vector>

#include "data/tables/DataBase.h"
#include "data/tables/TableBase.h"
#include "engine/io/JsonFields.h"

namespace Tables {

struct UserLvData {
    int32_t lv = 0;
    int32_t reqExp = 0;              // experience from this level to the next; the surplus carries over
    int32_t diaReward = 0;           // diamonds of the level-up reward for reaching this level
    int32_t cardLvUpLimit = 0;       // highest card level at this player level
    int32_t monsterLvUpLimit = 0;    // highest PVP monster level at this player level
    int32_t pvpStartMana = 0;        // mana a PVP match starts with
    int32_t researchLimitCount = 0;  // cap on the sum of all research levels

    DEEPVAULT_JSON_FIELDS(lv, reqExp, diaReward, cardLvUpLimit, monsterLvUpLimit, pvpStartMana,
                          researchLimitCount)
};

struct UserLvDataSet : DataBase {
    std::vector<UserLvData> data;
    void Init(int32_t dataCount) override { Reset(data, dataCount); }
    DEEPVAULT_JSON_FIELDS(version, data)
};

class UserLv : public TableBase<UserLv, UserLvDataSet> {
public:
    static constexpr TableKind kKind = TableKind::UserLv;
    using Data = UserLvData;

    // The row of level lv; a level below 1 or past the last row writes "Wrong lv {0}" and then
    // throws std::out_of_range.
    static const Data& Get(int32_t lv);
    // Get without the throw: null after the same log, or, with nothing logged, while the table is
    // not loaded.
    static const Data* TryGet(int32_t lv);
    // The last row, and its level. An empty table throws std::out_of_range after the same log.
    static const Data& GetMax();
    static int32_t GetMaxLv() { return GetMax().lv; }
    static bool IsMaxLv(int32_t lv);

    // The level from which the column next rises above its value at lv: the first row from lv on
    // with a greater value; lv itself when no later row is greater.
    static int32_t GetFindNextLimitUpLv(int32_t lv);
    static int32_t GetFindNextMonsterLimitUpLv(int32_t lv);
    static int32_t GetFindNextResearchLimitUpLv(int32_t lv);
};

}  // namespace Tables
