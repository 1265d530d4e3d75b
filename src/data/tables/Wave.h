// Tables::Wave: the waves a stage runs through; one row covers a run of consecutive wave numbers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/CampaignEnums.h"
#include "data/tables/DataBase.h"
#include "data/tables/TableBase.h"
#include "engine/base/Dictionary.h"
#include "engine/io/JsonFields.h"

namespace Tables {

struct WaveData {
    std::string id;
    WaveType type{};
    int32_t min = 0;  // first wave number covered
    int32_t max = 0;  // last wave number covered
    std::vector<std::string> monsterGroups;
    float hp = 0;  // % added to the monsters' maximum health
    float atk = 0;
    float atkSpd = 0;
    float movSpd = 0;
    int32_t waveExp = 0;   // user-skill experience when a wave of the row is cleared
    int32_t waveTerm = 0;  // seconds the wave timer waits before a wave of the row

    int32_t count() const { return max - min + 1; }
    // A uniformly random group of the row that is not among `groups`. When every group of the row is
    // among them no draw can succeed: that is logged as a data error and gives nullopt.
    std::optional<std::string> GetRandGroup(const std::vector<std::string>& groups) const;

    DEEPVAULT_JSON_FIELDS(id, type, min, max, monsterGroups, hp, atk, atkSpd, movSpd, waveExp, waveTerm)
};

struct WaveDataSet : DataBase {
    engine::Dictionary<std::string, WaveData> data;
    void Init(int32_t dataCount) override { Reset(data, dataCount); }
    DEEPVAULT_JSON_FIELDS(version, data)
};

class Wave : public TableBase<Wave, WaveDataSet> {
public:
    static constexpr TableKind kKind = TableKind::Wave;
    using Data = WaveData;

    // The row; null after "Wrong Id <id>".
    static const Data* Get(std::string_view id);
    // Table check over every row: fewer groups than waves, groups of mixed highest grades, and a
    // type that differs from the groups' highest grade (which then becomes the row's type) are
    // logged. True when nothing was found.
    static bool CheckMonsterWaveGrade();
};

}  // namespace Tables
