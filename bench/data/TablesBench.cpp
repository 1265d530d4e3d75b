// Loading every design table: the shipped data set from its files, and a synthetic set the size the
// finished game's data is expected to reach, read from memory.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "data/tables/TableMan.h"
#include "engine/base/Log.h"
#include "engine/io/Json.h"
#include "engine/io/Resources.h"

namespace tablesbench {

using Tables::RefKind;
using Tables::TableMan;

// The root, the text source and the tables are static state shared with other benchmarks in the
// process, so they are set before the loop and undone after it.
void LoadShippedTables(benchmark::State& state) {
    engine::Resources::SetRootOverride(engine::Resources::SourceRoot());
    TableMan::SetTextSource({});
    // No UnloadAll stands between the passes, so from the second one on Load starts with the
    // previous pass's tables in place.
    for (auto _ : state)
        TableMan::Load(RefKind::Client, true);
    TableMan::UnloadAll();
    engine::Resources::SetRootOverride(std::nullopt);
}
BENCHMARK(LoadShippedTables)->Unit(benchmark::kMillisecond);

// Rows in the numbers a full game carries: thousands of texts, a hundred cards with three trap
// levels each, four hundred stages with their waves and groups.
std::unordered_map<std::string, std::string> SyntheticTexts() {
    using engine::Json;
    std::unordered_map<std::string, std::string> texts;
    // Wraps the rows in the version and data envelope and stores the text under the path the
    // source is asked for: put("Card", cards) fills "Tables/Card". A second call for the same kind
    // would replace the first.
    auto put = [&](const char* kind, Json data) {
        Json doc = Json::object();
        doc["version"] = "bench";
        doc["data"] = std::move(data);
        texts[std::string("Tables/") + kind] = engine::DumpJson(doc);
    };
    Json lang = Json::object();
    // The second text is Korean, so the parser also meets characters outside ASCII.
    for (int i = 0; i < 4000; ++i)
        lang["text_" + std::to_string(i)] =
            Json::array({"Some English text " + std::to_string(i), "한국어 문장"});
    put("Lang", lang);
    Json cards = Json::object();
    Json traps = Json::object();
    Json stats = Json::object();
    // The three tables are tied by id: card "c5" names trap "tc5", and its stat row is again keyed
    // "c5". A changed prefix must change in each place.
    for (int i = 0; i < 120; ++i) {
        const std::string id = "c" + std::to_string(i);
        cards[id] = {{"id", id},
                     {"name", "card_" + id},
                     {"spriteName", id},
                     {"desc", "d"},
                     {"manaCost", 3},
                     {"kind", 0},
                     {"trapId", "t" + id},
                     {"grade", 1 + i % 4},
                     {"atkLv", 0.1},
                     {"hpLv", 0.1},
                     {"unlockChapter", "normal_1"}};
        // Traps are keyed twice, by trap id and then by level as a string, so "tc5" holds "1", "2"
        // and "3"; 120 cards give 360 level rows.
        Json levels = Json::object();
        for (int lv = 1; lv <= 3; ++lv)
            levels[std::to_string(lv)] = {{"id", "t" + id},  {"lv", lv},          {"cardId", id},
                                          {"animId", "ta"},  {"prefabName", "T"}, {"figureKind", 2},
                                          {"bulletId", "b"}, {"skillId", "s"},    {"sfxHit", "1000"}};
        traps["t" + id] = levels;
        stats[id] = {{"cardId", id},
                     {"statCount", 3},
                     {"stats", {{"Atk", 10}, {"AtkSpd", 1.2}, {"Range", 3}}},
                     {"merges", Json::array({{{"atk", 10}}, {{"atk", 20}}})}};
    }
    put("Card", cards);
    put("Trap", traps);
    put("CardStat", stats);
    Json stages = Json::object();
    Json waves = Json::object();
    Json groups = Json::object();
    // Ten stages make a chapter: i = 57 gives 57 / 10 + 1 = 6 and 57 % 10 = 7, so "normal_6_7".
    // The stage part starts at 0, the chapter part at 1.
    for (int i = 0; i < 400; ++i) {
        const std::string id = "normal_" + std::to_string(i / 10 + 1) + "_" + std::to_string(i % 10);
        Json waveIds = Json::array();
        // Parents list their children by id while the children sit in flat tables of their own.
        // Three waves of three groups per stage make 1200 waves and 3600 groups, with ids such as
        // "normal_6_7_w2_g0".
        for (int w = 0; w < 3; ++w) {
            const std::string waveId = id + "_w" + std::to_string(w);
            waveIds.push_back(waveId);
            Json groupIds = Json::array();
            for (int g = 0; g < 3; ++g) {
                const std::string groupId = waveId + "_g" + std::to_string(g);
                groupIds.push_back(groupId);
                // groupCount matches the two entries in parties, so both change together.
                groups[groupId] = {
                    {"id", groupId},
                    {"groupCount", 2},
                    {"parties", Json::array({{{"no", 1}, {"monsters", {"m1", "m2", "m3"}}, {"term", 0.5}},
                                             {{"no", 2}, {"monsters", {"m4"}}, {"delay", 1.0}}})}};
            }
            // The ranges follow on without overlap: waves 0, 1 and 2 cover 1 to 2, 3 to 4 and 5 to
            // 6.
            waves[waveId] = {{"id", waveId},
                             {"type", 1},
                             {"min", w * 2 + 1},
                             {"max", w * 2 + 2},
                             {"monsterGroups", groupIds},
                             {"waveTerm", 20}};
        }
        stages[id] = {{"id", id}, {"chapterId", "normal_1"}, {"stageNo", i % 10}, {"waves", waveIds}};
    }
    put("Stage", stages);
    put("Wave", waves);
    put("MonsterGroup", groups);
    return texts;
}

// The texts are built before the loop, so generating them is not measured; looking them up,
// copying and parsing them is.
void LoadFullSizeTables(benchmark::State& state) {
    engine::Resources::SetRootOverride(engine::Resources::SourceRoot());
    const std::unordered_map<std::string, std::string> texts = SyntheticTexts();
    size_t bytes = 0;
    for (const auto& [path, text] : texts)
        bytes += text.size();
    // The lambda refers to the local texts, so the source must be cleared before this function
    // returns. Kinds without a synthetic text fall through to the shipped files, which is why the
    // root override is needed here too.
    TableMan::SetTextSource([&texts](std::string_view path) -> engine::ResourceResult<std::string> {
        auto found = texts.find(std::string(path));
        if (found != texts.end()) return found->second;
        return engine::Resources::LoadText(path);
    });
    for (auto _ : state)
        TableMan::Load(RefKind::Client, true);
    // Counts the synthetic texts alone, not the shipped ones loaded beside them, in millions of
    // bytes: 2500000 bytes show as 2.5.
    state.counters["synthetic_MB"] = static_cast<double>(bytes) / 1e6;
    TableMan::UnloadAll();
    TableMan::SetTextSource({});
    engine::Resources::SetRootOverride(std::nullopt);
}
BENCHMARK(LoadFullSizeTables)->Unit(benchmark::kMillisecond);

}  // namespace tablesbench
