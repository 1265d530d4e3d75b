// Tables::MonsterGroup: the groups of monster parties a wave sends, one party after the other.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/DataBase.h"
#include "data/tables/TableBase.h"
#include "engine/base/Dictionary.h"
#include "engine/io/JsonFields.h"

namespace Tables {

struct MonsterGroupParty {
    int32_t no = 0;
    std::vector<std::string> monsters;  // spawned in order
    float delay = 0;                    // seconds before the party starts
    float term = 0;                     // seconds between two of its monsters

    DEEPVAULT_JSON_FIELDS(no, monsters, delay, term)
};

struct MonsterGroupData {
    std::string id;
    int32_t groupCount = 0;  // announced with "WaveGroupGenStart"
    std::vector<MonsterGroupParty> parties;

    DEEPVAULT_JSON_FIELDS(id, groupCount, parties)
};

struct MonsterGroupDataSet : DataBase {
    engine::Dictionary<std::string, MonsterGroupData> data;
    void Init(int32_t dataCount) override { Reset(data, dataCount); }
    DEEPVAULT_JSON_FIELDS(version, data)
};

class MonsterGroup : public TableBase<MonsterGroup, MonsterGroupDataSet> {
public:
    static constexpr TableKind kKind = TableKind::MonsterGroup;
    using Data = MonsterGroupData;
    using Party = MonsterGroupParty;

    // The row; null after "Wrong Id <id>".
    static const Data* Get(std::string_view id);
    // Monsters over all parties; throws std::out_of_range for a group without a row.
    static int32_t GetMonsterCountInGroup(std::string_view id);
    // The highest monster grade over all parties; 0 for a group without monsters. Monsters the
    // monster table lacks are logged and left out; a group without a row throws std::out_of_range.
    static int32_t GetHeighstGradeMonster(std::string_view id);
};

}  // namespace Tables
