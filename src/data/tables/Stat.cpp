// Stat display rows and their order.
#include "data/tables/Stat.h"

#include <algorithm>
#include <utility>

#include "data/tables/TableLookup.h"
#include "data/tables/TableResources.h"
#include "foundation/StringEx.h"

namespace Tables {

// Turns rows of the stat table into what a screen shows: a row gives its name text and icon, and a
// stat block is put in display order by its rows' priority. The look-ups and the sort read the
// table through Db(), so they throw TableNotLoadedError until it is loaded.
std::string StatData::GetStatName() const {
    return StringEx::ToLang(nameId);
}

engine::SpritePtr StatData::GetSprite() const {
    return TableResources::Sprite(SpriteAtlasKind::stat, iconSprite);
}

const Stat::Data* Stat::Get(std::string_view id) {
    return Lookup::ById(Db().data, id);
}

const Stat::Data* Stat::Get(STAT stat) {
    const std::string name = engine::ToString(stat);
    if (const Data* row = Db().data.Find(name)) return row;
    LogEx::E(Log::to, "Wrong Id {0}", name);
    return nullptr;
}

std::vector<STAT> Stat::SortWithPriority(const DicStat& stats) {
    std::vector<std::pair<STAT, int32_t>> ranked;
    ranked.reserve(stats.Count());
    for (const auto& [kind, value] : stats) {
        (void)value;
        // One stat without a row ends the whole sort here, so no partial list is returned.
        ranked.emplace_back(kind, Lookup::Require(Get(kind), "Stat", engine::ToString(kind)).priority);
    }
    // Priorities 2, 1, 2 for stats A, B, C give B, A, C.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.second < b.second; });
    std::vector<STAT> sorted;
    sorted.reserve(ranked.size());
    for (const auto& [kind, priority] : ranked)
        sorted.push_back(kind);
    return sorted;
}

}  // namespace Tables
