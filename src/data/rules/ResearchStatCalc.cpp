// The research bonus formula over the research table.
#include "data/rules/ResearchStatCalc.h"

#include <optional>
#include <string>
#include <type_traits>

#include "data/tables/Research.h"
#include "engine/io/Json.h"
#include "foundation/LogEx.h"
#include "foundation/Tools.h"

namespace {

struct ResearchOption {
    STAT statId = STAT::None;
    float optionValue = 0;
};

// What the formula reads of a research row: its stat and value per level. A row whose stat column
// names no stat reads as having none.
template <class DataSet>
std::optional<ResearchOption> OptionOf(const DataSet& db, const std::string& id) {
    const auto* row = db.data.Find(id);
    if (row == nullptr) {
        LogEx::E(Log::to, "Wrong Id - " + id);
        return std::nullopt;
    }
    if (row->statId == STAT::None) {
        LogEx::E(Log::Table, "research " + id + " names no stat and value");
        return std::nullopt;
    }
    return ResearchOption{row->statId, row->optionValue};
}

}  // namespace

void ResearchStatCalc::CalcOptions(DicStat& stats,
                                   const std::vector<std::shared_ptr<UserData::Research>>& researches) {
    for (const std::shared_ptr<UserData::Research>& research : researches) {
        if (research == nullptr || research->id.empty()) continue;
        const std::optional<ResearchOption> option = OptionOf(Tables::Research::Db(), research->id);
        if (!option) continue;
        stats.Set(option->statId, option->optionValue * static_cast<float>(research->lv));
    }
}
