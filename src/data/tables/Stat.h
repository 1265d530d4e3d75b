// Tables::Stat: how each stat is named and shown, keyed by the STAT member name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/DataBase.h"
#include "data/tables/StatsView.h"
#include "data/tables/TableBase.h"
#include "engine/base/Dictionary.h"
#include "engine/io/JsonFields.h"
#include "engine/render/Sprite.h"
#include "foundation/DicStat.h"
#include "foundation/STAT.h"

namespace Tables {

struct StatData {
    std::string id;  // STAT member name
    std::string nameId;
    std::string iconSprite;  // stat-icon atlas
    std::string unit;        // shown after the value
    int32_t priority = 0;    // display order, smallest first
    int32_t decimanCnt = 0;  // decimals shown

    std::string GetStatName() const;
    // The stat icon from the stat-icon atlas.
    engine::SpritePtr GetSprite() const;

    DEEPVAULT_JSON_FIELDS(id, nameId, iconSprite, unit, priority, decimanCnt)
};

struct StatDataSet : DataBase {
    engine::Dictionary<std::string, StatData> data;
    void Init(int32_t dataCount) override { Reset(data, dataCount); }
    DEEPVAULT_JSON_FIELDS(version, data)
};

class Stat : public TableBase<Stat, StatDataSet> {
public:
    static constexpr TableKind kKind = TableKind::Stat;
    using Data = StatData;

    // The row; null after "Wrong Id <id>".
    static const Data* Get(std::string_view id);
    static const Data* Get(STAT stat);
    // The stats the block holds, by ascending priority (equal priorities keep the block's order).
    // A stat without a row throws std::out_of_range after the look-up's log.
    static std::vector<STAT> SortWithPriority(const DicStat& stats);
    static std::vector<STAT> SortWithPriority(StatsView stats) { return SortWithPriority(stats.Stats()); }
};

}  // namespace Tables
