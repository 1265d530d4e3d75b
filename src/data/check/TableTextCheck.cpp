// The strict second read of the table texts, over every table class of the registry.
#include "data/check/TableTextCheck.h"

#include <string>
#include <type_traits>
#include <vector>

#include "data/tables/AIDefenseStyle.h"
#include "data/tables/AIInvaderStyle.h"
#include "data/tables/AITrapPosition.h"
#include "data/tables/AdAssetBonus.h"
#include "data/tables/Assets.h"
#include "data/tables/AtkSpeedRule.h"
#include "data/tables/AttendanceReward.h"
#include "data/tables/BonusBox.h"
#include "data/tables/Bullet.h"
#include "data/tables/Card.h"
#include "data/tables/CardGrade.h"
#include "data/tables/CardLvUpCost.h"
#include "data/tables/CardStat.h"
#include "data/tables/Chapter.h"
#include "data/tables/DailyQuest.h"
#include "data/tables/DailyQuestReward.h"
#include "data/tables/Fx.h"
#include "data/tables/InApp.h"
#include "data/tables/ItemBox.h"
#include "data/tables/Lang.h"
#include "data/tables/LogEvent.h"
#include "data/tables/LogParameter.h"
#include "data/tables/LuckyBox.h"
#include "data/tables/Monster.h"
#include "data/tables/MonsterActive.h"
#include "data/tables/MonsterAnim.h"
#include "data/tables/MonsterGroup.h"
#include "data/tables/MonsterLvUpCost.h"
#include "data/tables/Present.h"
#include "data/tables/PvpBox.h"
#include "data/tables/PvpLeague.h"
#include "data/tables/PvpReward.h"
#include "data/tables/Research.h"
#include "data/tables/ResourceInfo.h"
#include "data/tables/Rules.h"
#include "data/tables/Shop.h"
#include "data/tables/Skill.h"
#include "data/tables/SkillLv.h"
#include "data/tables/Sound.h"
#include "data/tables/Stage.h"
#include "data/tables/StarReward.h"
#include "data/tables/Stat.h"
#include "data/tables/SupportBox.h"
#include "data/tables/SysLang.h"
#include "data/tables/Tickets.h"
#include "data/tables/Trap.h"
#include "data/tables/TrapAnim.h"
#include "data/tables/TrapPass.h"
#include "data/tables/Tutorial.h"
#include "data/tables/TutorialMessage.h"
#include "data/tables/Unlock.h"
#include "data/tables/UserLv.h"
#include "data/tables/UserNicks.h"
#include "data/tables/UserSkill.h"
#include "data/tables/Wave.h"
#include "engine/io/Json.h"
#include "engine/io/JsonReader.h"

namespace Tables::Check {

namespace {

// An empty tag that carries the table classes as a template pack, so that Dispatch can deduce them
// from a value holding no data.
template <class... T>
struct TableList {};

using AllTables =
    TableList<Lang, SysLang, Sound, ResourceInfo, Rules, Card, CardGrade, CardLvUpCost, CardStat, Stat, Trap,
              TrapAnim, Bullet, Skill, Chapter, Stage, Monster, MonsterActive, MonsterAnim, MonsterGroup,
              MonsterLvUpCost, Fx, Tickets, UserLv, SkillLv, Assets, UserSkill, ItemBox, Wave, Shop, InApp,
              BonusBox, StarReward, AtkSpeedRule, Unlock, Tutorial, TutorialMessage, Present, LogEvent,
              LogParameter, DailyQuest, DailyQuestReward, LuckyBox, SupportBox, PvpLeague, AITrapPosition,
              AIDefenseStyle, AIInvaderStyle, UserNicks, PvpBox, PvpReward, TrapPass, Research,
              AttendanceReward, AdAssetBonus>;

// The columns a row's key must equal, in the order they are looked for.
bool IsIdColumn(std::string_view name) {
    return name == "id" || name == "projID" || name == "animId" || name == "cardId";
}

// The first id column of a bound row, when it is a text.
template <class Row>
const std::string* IdOf(const Row& row) {
    // Points into the row itself, so the result is valid only as long as the row is. It stays null
    // when the row has no text column of these names, and the callers then skip the check.
    const std::string* id = nullptr;
    auto visit = [&id](std::string_view name, const auto& field) {
        // The visitor is compiled once for each field type. Without this compile-time test, taking
        // the address of a number or list field as a text would not compile.
        if constexpr (std::is_same_v<std::decay_t<decltype(field)>, std::string>) {
            // The first match is kept, and first means the order in which JsonFieldsOf visits the
            // columns, so a later id column of the same row is ignored.
            if (id == nullptr && IsIdColumn(name)) id = &field;
        }
    };
    Row::JsonFieldsOf(row, visit);
    return id;
}

// The same walk as IdOf, for a whole-number column named "lv". Null when the row has none, or has
// one of another type.
template <class Row>
const int32_t* LvOf(const Row& row) {
    const int32_t* lv = nullptr;
    auto visit = [&lv](std::string_view name, const auto& field) {
        if constexpr (std::is_same_v<std::decay_t<decltype(field)>, int32_t>) {
            if (name == "lv") lv = &field;
        }
    };
    Row::JsonFieldsOf(row, visit);
    return lv;
}

// Tells at compile time whether a table's data is a dictionary keyed by text. Value exists only in
// the matching specialization, so it may be named only inside a branch that has tested the trait.
template <class T>
struct IsTextKeyed : std::false_type {};
template <class V, class H, class E>
struct IsTextKeyed<engine::Dictionary<std::string, V, H, E>> : std::true_type {
    using Value = V;
};

// The counterpart for dictionaries keyed by a number, which are the inner level of tables that
// hold several rows per id.
template <class T>
struct IsLevelKeyed : std::false_type {};
template <class V, class H, class E>
struct IsLevelKeyed<engine::Dictionary<int32_t, V, H, E>> : std::true_type {
    using Value = V;
};

// Row keys against id columns: rows by id, and rows by id and merge level.
template <class Data>
void CheckKeys(std::string_view table, const Data& data, DataFindings& findings) {
    // Data of any other shape, such as a plain list, has no row key to compare, and the whole body
    // compiles away for it.
    if constexpr (IsTextKeyed<Data>::value) {
        using Row = typename IsTextKeyed<Data>::Value;
        // Only rows that bind as JSON objects have columns to visit. A dictionary of plain values
        // fails this test and is left alone.
        if constexpr (engine::JsonObjectType<Row>) {
            for (const auto& [key, row] : data) {
                const std::string* id = IdOf(row);
                if (id != nullptr && *id != key)
                    findings.Add(table, key, "id", "the row key differs from its id \"" + *id + "\"");
            }
        } else if constexpr (IsLevelKeyed<Row>::value) {
            using Level = typename IsLevelKeyed<Row>::Value;
            if constexpr (engine::JsonObjectType<Level>) {
                for (const auto& [key, levels] : data) {
                    for (const auto& [lv, row] : levels) {
                        // Names both keys in the finding: level 3 of "c01" is reported as row
                        // "c01/3".
                        const std::string where = key + "/" + std::to_string(lv);
                        const std::string* id = IdOf(row);
                        if (id != nullptr && *id != key)
                            findings.Add(table, where, "id",
                                         "the row key differs from its id \"" + *id + "\"");
                        // The id and the level are checked separately, so one row can give two
                        // findings.
                        const int32_t* rowLv = LvOf(row);
                        if (rowLv != nullptr && *rowLv != lv)
                            findings.Add(table, where, "lv",
                                         "the level key differs from its lv " + std::to_string(*rowLv));
                    }
                }
            }
        }
    }
}

// "/data/c01/kind" -> row "c01", column "kind"; "/cards" -> column "cards".
void AddNote(std::string_view table, const engine::JsonIssue& note, DataFindings& findings) {
    // Splits the pointer at its slashes. The loop starts at 1 to skip the leading slash and runs
    // one step past the end so that the last part is pushed too. An empty pointer gives no parts,
    // and the finding then has neither row nor column.
    std::vector<std::string> parts;
    std::string part;
    for (size_t i = 1; i <= note.pointer.size(); ++i) {
        if (i == note.pointer.size() || note.pointer[i] == '/') {
            parts.push_back(part);
            part.clear();
        } else {
            part += note.pointer[i];
        }
    }
    std::string row;
    std::string column;
    size_t first = 0;
    // A row needs a part after "data". A note on "/data" alone therefore keeps an empty row and
    // gets the column "data".
    if (parts.size() >= 2 && parts[0] == "data") {
        row = parts[1];
        first = 2;
    }
    // Deeper parts are joined again, so "/data/c01/3/kind" becomes row "c01", column "3/kind".
    for (size_t i = first; i < parts.size(); ++i) {
        if (!column.empty()) column += '/';
        column += parts[i];
    }
    findings.Add(table, row, column, note.message);
}

// False for a text that is no object, for one without "data", and for "data" that is empty or
// neither an object nor a list.
bool HasRows(const engine::Json& json) {
    if (!json.is_object()) return false;
    auto data = json.find("data");
    return data != json.end() && (data->is_object() || data->is_array()) && !data->empty();
}

// Binds the text into a set of its own, turns the reader's notes into findings, then compares keys
// in the bound rows. The set is dropped on return; only the findings leave this function.
template <class T>
void CheckText(std::string_view text, DataFindings& findings) {
    const std::string table = engine::ToString(T::kKind);
    std::optional<engine::Json> json = engine::ParseJson(text);
    if (!json) return;  // the loader reports text that is no JSON
    engine::JsonReadOptions options;
    options.noteUnknownKeys = true;
    options.noteMissingKeys = true;
    options.maxIssues = 100000;
    engine::JsonReader reader(options);
    typename T::DataSet set;
    reader.Read(*json, set);
    const bool hasRows = HasRows(*json);
    for (const engine::JsonIssue& note : reader.Notes()) {
        // The search starts after the leading slash, so "/cards" counts as top level while
        // "/data/c01/kind" does not.
        const bool topLevel = note.pointer.find('/', 1) == std::string::npos;
        // Skips each top-level note of a table without rows, whether the key is missing or
        // unknown. Notes deeper in the text are still reported.
        if (topLevel && !hasRows) continue;
        AddNote(table, note, findings);
    }
    // Runs on the bound set, so it has to come after Read. Notes found above do not stop it.
    CheckKeys(table, set.data, findings);
}

// The fold compares the kind with each class in turn and runs CheckText for the one that matches.
// The void() arm gives both sides of the choice the same type. A kind that no listed class carries
// adds no finding and raises no error.
template <class... T>
void Dispatch(TableList<T...>, TableKind kind, std::string_view text, DataFindings& findings) {
    ((T::kKind == kind ? CheckText<T>(text, findings) : void()), ...);
}

}  // namespace

// A new table class must be added to AllTables, with its header included above, or its text goes
// through here unchecked.
void TableTextCheck::Run(TableKind kind, std::string_view text, DataFindings& findings) {
    Dispatch(AllTables{}, kind, text, findings);
}

}  // namespace Tables::Check
