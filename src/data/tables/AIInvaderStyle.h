// Tables::AIInvaderStyle: the tuning of the PVP AI invader: when it spawns, for how long, and how
// often it sends weak monsters.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/tables/DataBase.h"
#include "data/tables/TableBase.h"
#include "engine/base/Dictionary.h"
#include "engine/io/JsonFields.h"

namespace Tables {

struct AIInvaderStyleData {
    std::string id;
    int32_t gameStartWaitDelay = 0;  // whole seconds, the first wait is drawn from 0 to this
    int32_t fieldCareRate = 0;       // % chance of matching land or sky to the defender's traps
    int32_t spawnLimitMana = 0;      // mana held before a spawn phase starts
    float spawnTimeMin = 0;          // seconds of a spawn phase
    float spawnTimeMax = 0;
    int32_t weenieRate = 0;  // % chance that a phase sends weak monsters
    int32_t weenieSpawnCountMin = 0;
    int32_t weenieSpawnCountMax = 0;  // inclusive
    float spawnDelayMin = 0;          // seconds between the invader's actions
    float spawnDelayMax = 0;

    // The length of a spawn phase, from spawnTimeMin to spawnTimeMax.
    float GetSpawnTime() const;
    // Whole seconds from 0 to gameStartWaitDelay, both included.
    float GetStartDelay() const;

    DEEPVAULT_JSON_FIELDS(id, gameStartWaitDelay, fieldCareRate, spawnLimitMana, spawnTimeMin, spawnTimeMax,
                          weenieRate, weenieSpawnCountMin, weenieSpawnCountMax, spawnDelayMin, spawnDelayMax)
};

struct AIInvaderStyleDataSet : DataBase {
    engine::Dictionary<std::string, AIInvaderStyleData> data;
    void Init(int32_t dataCount) override { Reset(data, dataCount); }
    DEEPVAULT_JSON_FIELDS(version, data)
};

class AIInvaderStyle : public TableBase<AIInvaderStyle, AIInvaderStyleDataSet> {
public:
    static constexpr TableKind kKind = TableKind::AIInvaderStyle;
    using Data = AIInvaderStyleData;

    // The row; null after "Wrong Id <id>".
    static const Data* Get(std::string_view id);
};

}  // namespace Tables
