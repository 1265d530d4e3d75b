// Tables::CardStat: the base stats of each card's trap at card level 1 and the bonuses of its merged
// traps.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/DataBase.h"
#include "data/tables/StatsView.h"
#include "data/tables/TableBase.h"
#include "data/tables/TableJson.h"
#include "engine/base/Dictionary.h"
#include "engine/io/JsonFields.h"
#include "foundation/DicStat.h"

namespace Tables {

// The bonus of one merge level: % bonuses multiply by (1 + value * 0.01), the others add; either
// applies only to stats the trap has.
struct CardStatMergeData {
    float atk = 0;  // % to attack and ranged attack
    float hp = 0;   // % to maximum health
    float atkSpd = 0;
    int32_t ap = 0;  // added to the maximum ammunition
    float slow = 0;
    float stun = 0;
    float knockback = 0;
    float frozen = 0;  // added

    DEEPVAULT_JSON_FIELDS(atk, hp, atkSpd, ap, slow, stun, knockback, frozen)
};

struct CardStatData {
    std::string cardId;
    int32_t statCount = 0;
    DicStat stats;                          // keyed by STAT member names in the text
    std::vector<CardStatMergeData> merges;  // [0] merge level 2, [1] merge level 3

    // The bonus of merge level 2 or 3. A level above 3 first writes "Wrong MergeLv {0}"; a level
    // the merges list does not hold throws std::out_of_range.
    const CardStatMergeData& GetMergeLvData(int32_t mergeLv) const;

    DEEPVAULT_JSON_FIELDS(cardId, statCount, stats, merges)
};

struct CardStatDataSet : DataBase {
    engine::Dictionary<std::string, CardStatData> data;
    void Init(int32_t dataCount) override { Reset(data, dataCount); }
    DEEPVAULT_JSON_FIELDS(version, data)
};

class CardStat : public TableBase<CardStat, CardStatDataSet> {
public:
    static constexpr TableKind kKind = TableKind::CardStat;
    static constexpr int32_t MAX_MERGE_LV = 3;
    using Data = CardStatData;
    using MergeData = CardStatMergeData;

    // The row; null after "Wrong Id <id>".
    static const Data* Get(std::string_view id);
    // The table's own stats of the card, read-only; throws std::out_of_range for a card without a row.
    static StatsView GetBaseStats(std::string_view cardId);
};

}  // namespace Tables
