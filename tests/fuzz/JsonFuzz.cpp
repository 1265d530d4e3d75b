// Fuzzes the JSON reader and writer with table-shaped records: any input must parse or fail
// cleanly, bind or report errors, and whatever binds must write and read back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Dictionary.h"
#include "engine/io/Json.h"
#include "engine/io/JsonReader.h"
#include "engine/io/JsonWriter.h"

namespace fuzzrows {

// Puts each input through several typed reads and aborts when two that should agree do not. The
// record types mix scalars, enums, an optional, nested lists and dictionaries keyed by text,
// number and enum, so one input can reach many kinds of field binding. Three root types are first
// bound both straight from the text and from the parsed document. Only text that parses goes on to
// the strict against plain comparison and the write-and-read-back check.
enum class Grade { None, Common, Rare, Epic };
DEEPVAULT_ENUM_NAMES(Grade, None, Common, Rare, Epic)

enum class Flag : uint8_t { Off = 0, On = 1 };

struct Reward {
    int32_t kind = 0;
    std::string id;
    int32_t quantity = 0;
    DEEPVAULT_JSON_FIELDS(kind, id, quantity)
};

struct Condition {
    std::string kind;
    int32_t eventNo = 0;
    std::string target;
    uint64_t count = 0;
    int reads = 0;
    // The counter stays out of the field list below, so it never reaches the written text that the
    // checks compare.
    void AfterJsonRead() { ++reads; }
    DEEPVAULT_JSON_FIELDS(kind, eventNo, target, count)
};

struct Row {
    std::string id;
    Grade grade = Grade::None;
    Flag flag = Flag::Off;
    int32_t cost = 0;
    int64_t time = 0;
    uint8_t small = 0;
    float ratio = 0;
    double weight = 0;
    bool isPool = false;
    std::vector<int32_t> levels;
    std::vector<bool> flags;
    std::vector<Reward> rewards;
    engine::Dictionary<Grade, int32_t> stats;
    engine::Dictionary<int32_t, std::string> byLevel;
    std::optional<Condition> condi;
    std::vector<std::vector<float>> curve;
    engine::Json extra;
    DEEPVAULT_JSON_FIELDS(id, grade, flag, cost, time, small, ratio, weight, isPool, levels, flags, rewards,
                          stats, byLevel, condi, curve, extra)
};

struct Table {
    std::string version;
    engine::Dictionary<std::string, Row> data;
    engine::Dictionary<std::string, std::vector<std::string>> groups;
    std::vector<Row> list;
    engine::Dictionary<std::string, engine::Dictionary<int32_t, Row>> nested;
    DEEPVAULT_JSON_FIELDS(version, data, groups, list, nested)
};

}  // namespace fuzzrows

// The two reading paths must agree: same outcome, same error count, same bound values.
template <class T>
void CompareReadingPaths(std::string_view text, const std::optional<engine::Json>& json) {
    T fromText;
    engine::JsonReader textReader;
    engine::JsonReader::TextOutcome outcome = textReader.ReadText(text, fromText);
    // A repeated key ends the comparison before the parsed document is looked at, so this outcome
    // is accepted whether or not the text parsed.
    if (outcome == engine::JsonReader::TextOutcome::RepeatedKey) return;
    if (!json) {
        if (outcome != engine::JsonReader::TextOutcome::NotJson) std::abort();
        return;
    }
    if (outcome == engine::JsonReader::TextOutcome::NotJson) std::abort();
    T fromDocument;
    engine::JsonReader documentReader;
    bool ok = documentReader.Read(*json, fromDocument);
    if (ok != (outcome == engine::JsonReader::TextOutcome::Ok)) std::abort();
    if (documentReader.ErrorCount() != textReader.ErrorCount()) std::abort();
    // Reached after failed reads too, so the fields bound in spite of errors must also match.
    // Comparing written text needs no equality operator on the record types.
    if (engine::ToJsonText(fromText) != engine::ToJsonText(fromDocument)) std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::optional<engine::Json> json = engine::ParseJson(text, &error);
    CompareReadingPaths<fuzzrows::Table>(text, json);
    CompareReadingPaths<fuzzrows::Row>(text, json);
    CompareReadingPaths<std::vector<fuzzrows::Row>>(text, json);
    if (!json) return 0;

    // The validator's strict reading must not change the outcome.
    fuzzrows::Table strict;
    engine::JsonReader validator(engine::JsonReadOptions{true, true, 8});
    bool strictOk = validator.Read(*json, strict);

    fuzzrows::Table table;
    engine::JsonReader reader;
    bool ok = reader.Read(*json, table);
    (void)reader.ErrorText();
    if (ok != strictOk) std::abort();

    // Both layouts are written even when the read reported errors, so the writer also meets partly
    // bound tables; only the compact text is checked further.
    std::string compact = engine::ToJsonText(table);
    std::string indented = engine::ToJsonText(table, {2, false});
    (void)indented;
    if (ok) {
        std::optional<fuzzrows::Table> again = engine::ReadJsonText<fuzzrows::Table>(compact, &error);
        if (!again) std::abort();
        // The baseline is the writer's own text, not the input: extra spaces in the input are no
        // mismatch, but a value that changes between the first and second writing is.
        if (engine::ToJsonText(*again) != compact) std::abort();
    }
    return 0;
}
