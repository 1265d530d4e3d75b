// The research bonus formula over the research table.
#include "data/rules/ResearchStatCalc.h"

#include <optional>
#include <string>
#include <type_traits>

#include "data/tables/PendingTables.h"
#include "engine/io/Json.h"
#include "foundation/LogEx.h"
#include "foundation/Tools.h"

namespace {

struct ResearchOption {
    STAT statId = STAT::None;
    float optionValue = 0;
};

// A STAT column as the table writes it: the member name, or its number.
std::optional<STAT> StatOf(const engine::Json& value) {
    if (value.is_string()) return Tools::TryToEnum<STAT>(value.get<std::string>());
    if (value.is_number_integer()) {
        const int64_t number = value.get<int64_t>();
        const std::optional<STAT> stat = Tools::TryToEnum<STAT>(std::to_string(number));
        if (stat) return stat;
    }
    return std::nullopt;
}

// What the formula reads of a research row (its stat and value per level), through whichever row
// type the table gives: typed rows, or rows still kept as JSON.
template <class DataSet>
std::optional<ResearchOption> OptionOf(const DataSet& db, const std::string& id) {
    const auto* row = db.data.Find(id);
    if (row == nullptr) {
        LogEx::E(Log::to, "Wrong Id - " + id);
        return std::nullopt;
    }
    using Row = std::remove_cvref_t<decltype(*row)>;
    if constexpr (std::is_same_v<Row, engine::Json>) {
        const engine::Json empty;
        const engine::Json& statId = row->is_object() && row->contains("statId") ? (*row)["statId"] : empty;
        const std::optional<STAT> stat = StatOf(statId);
        const auto value = row->is_object() ? row->find("optionValue") : row->end();
        if (!stat || value == row->end() || !value->is_number()) {
            LogEx::E(Log::Table, "research " + id + " names no stat and value");
            return std::nullopt;
        }
        return ResearchOption{*stat, value->template get<float>()};
    } else {
        return ResearchOption{row->statId, row->optionValue};
    }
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
