// JSON throughput on a 1 MB table-shaped file: parse, bind to rows, and write back.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/base/Dictionary.h"
#include "engine/io/Json.h"
#include "engine/io/JsonReader.h"
#include "engine/io/JsonWriter.h"
#include "engine/io/TextFile.h"

namespace jsonbench {

// Generates one large table text and gives the same string to each benchmark, so their byte rates
// can be compared. MakeTable fills a Table and serialises it with the same field lists that later
// bind it back, and TableText keeps the result. ReadJsonText binds straight from text, ParseJson
// followed by ReadJson goes through a Json document, and the parse-only benchmark stops at that
// document, which separates the cost of binding. BM_JsonWrite runs the other way, from a bound
// Table to text.
enum class Grade { None, Common, Rare, Epic, Legend };
// The enumerators are repeated by hand, so a value added to Grade needs adding here as well.
DEEPVAULT_ENUM_NAMES(Grade, None, Common, Rare, Epic, Legend)

struct Reward {
    // Member order matters: MakeTable fills a Reward by position, as kind, id, quantity.
    int32_t kind = 0;
    std::string id;
    int32_t quantity = 0;
    DEEPVAULT_JSON_FIELDS(kind, id, quantity)
};

// Mixes strings, an enum, integers, floats, a bool, arrays, nested objects and an enum-keyed
// dictionary, so each row exercises many kinds of conversion.
struct Row {
    std::string id;
    std::string nameId;
    Grade grade = Grade::None;
    int32_t cost = 0;
    int32_t unlockChapter = 0;
    float atk = 0;
    float atkSpeed = 0;
    float range = 0;
    bool isPool = false;
    std::string prefabName;
    std::vector<int32_t> levels;
    std::vector<Reward> rewards;
    engine::Dictionary<Grade, int32_t> stats;
    uint64_t count = 0;
    DEEPVAULT_JSON_FIELDS(id, nameId, grade, cost, unlockChapter, atk, atkSpeed, range, isPool, prefabName,
                          levels, rewards, stats, count)
};

struct Table {
    std::string version;
    engine::Dictionary<std::string, Row> data;
    DEEPVAULT_JSON_FIELDS(version, data)
};

// About `bytes` of table text with rows like the authored ones, the same on every run.
std::string MakeTable(size_t bytes) {
    // The seed is fixed and the raw output is reduced with %. The standard fixes the sequence of
    // mt19937 but not the results of its distributions, so this keeps the values the same across
    // standard libraries.
    std::mt19937 random(42);
    Table table;
    table.version = "20240101";
    for (int i = 0;; ++i) {
        Row row;
        row.id = "card_" + std::to_string(10000 + i);
        row.nameId = "card_name_" + std::to_string(i);
        // Gives 1 to 4, that is Common to Legend; None is never generated.
        row.grade = static_cast<Grade>(1 + random() % 4);
        row.cost = static_cast<int32_t>(random() % 10);
        row.unlockChapter = static_cast<int32_t>(random() % 30);
        // Two decimals at most: 12345 becomes 123.45, and the range is 0 to 999.99.
        row.atk = static_cast<float>(random() % 100000) / 100.0f;
        row.atkSpeed = static_cast<float>(random() % 300) / 100.0f;
        row.range = static_cast<float>(random() % 1000) / 10.0f;
        row.isPool = random() % 2 == 0;
        row.prefabName = "Trap_" + std::to_string(random() % 200);
        for (int l = 0; l < 5; ++l)
            row.levels.push_back(static_cast<int32_t>(random() % 1000));
        row.rewards.push_back(
            {4, "box_" + std::to_string(random() % 50), static_cast<int32_t>(random() % 5 + 1)});
        row.stats.Set(Grade::Common, static_cast<int32_t>(random() % 100));
        row.stats.Set(Grade::Rare, static_cast<int32_t>(random() % 100));
        // The top bit puts the value above the largest signed 64-bit integer, so it survives only
        // if it is handled as unsigned 64-bit from end to end. The random part is below 2^32, so
        // the sum cannot overflow.
        row.count = (uint64_t{1} << 63) + random();
        // The key is copied out first because the row, with its id, is moved from in the next
        // call.
        std::string id = row.id;
        table.data.Set(id, std::move(row));
        // The loop's only exit. Measuring the size means serialising the whole table, so it is
        // done on every 64th row (0, 64, 128 and so on), and the text can run past the requested
        // size by up to 64 rows.
        if (i % 64 == 0 && engine::ToJsonText(table).size() >= bytes) break;
    }
    return engine::ToJsonText(table);
}

// Built on the first call and kept until the program ends, so the returned reference stays valid.
// The benchmarks call it before their timed loops, which keeps the generation out of the results.
const std::string& TableText() {
    static const std::string text = MakeTable(1 << 20);
    return text;
}

// Binding straight from the text, as table loads do.
void BM_JsonParseAndBind(benchmark::State& state) {
    const std::string& text = TableText();
    for (auto _ : state) {
        std::optional<Table> table = engine::ReadJsonText<Table>(text);
        benchmark::DoNotOptimize(table->data.Count());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_JsonParseAndBind)->Unit(benchmark::kMillisecond);

// The same from a file on disk.
void BM_JsonFileParseAndBind(benchmark::State& state) {
    const std::string& text = TableText();
    std::filesystem::path file = std::filesystem::temp_directory_path() / "deepvault-json-bench.json";
    // The write reports through its return value: an empty result means success, anything else
    // ends the benchmark before its timed loop.
    if (!engine::TextFile::WriteAtomically(file, text).empty()) {
        state.SkipWithError("cannot write the bench file");
        return;
    }
    for (auto _ : state) {
        // The file is read again in every iteration, so the time covers both reading and binding.
        // The operating system normally serves repeated reads from its cache, so this is not the
        // speed of a cold disk.
        engine::ResourceResult<std::string> read = engine::TextFile::Read(file);
        std::optional<Table> table = engine::ReadJsonText<Table>(*read);
        benchmark::DoNotOptimize(table->data.Count());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    std::filesystem::remove(file);
}
BENCHMARK(BM_JsonFileParseAndBind)->Unit(benchmark::kMillisecond);

// Through a parsed document first (the validator's and the codecs' path).
void BM_JsonDocumentParseAndBind(benchmark::State& state) {
    const std::string& text = TableText();
    for (auto _ : state) {
        std::optional<engine::Json> json = engine::ParseJson(text);
        // A fresh Table each time, so binding always fills an empty one and pays for its
        // allocations.
        Table table;
        bool ok = engine::ReadJson(*json, table);
        benchmark::DoNotOptimize(ok);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_JsonDocumentParseAndBind)->Unit(benchmark::kMillisecond);

void BM_JsonParseOnly(benchmark::State& state) {
    const std::string& text = TableText();
    for (auto _ : state) {
        std::optional<engine::Json> json = engine::ParseJson(text);
        benchmark::DoNotOptimize(json->size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_JsonParseOnly)->Unit(benchmark::kMillisecond);

void BM_JsonWrite(benchmark::State& state) {
    const std::string& text = TableText();
    // Bound once, outside the timed loop, so that only the serialising is measured.
    Table table;
    (void)engine::ReadJson(*engine::ParseJson(text), table);
    for (auto _ : state) {
        std::string out = engine::ToJsonText(table);
        benchmark::DoNotOptimize(out.size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_JsonWrite)->Unit(benchmark::kMillisecond);

}  // namespace jsonbench
