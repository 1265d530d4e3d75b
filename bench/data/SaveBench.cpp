// The save file of a late-game player (every card, every stage with stars, a full progress map):
// SaveAll with its syncs and renames, and Open with the read, the checks and the load repairs.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/save/LocalData.h"
#include "data/tables/TableMan.h"
#include "engine/base/DataFolder.h"
#include "engine/base/Log.h"
#include "engine/io/Json.h"
#include "engine/io/Resources.h"

namespace savebench {

namespace fs = std::filesystem;
using engine::Json;

// The synthetic tables and the filled save loop over the same three counts, so each card and stage
// the save names has a table row. A change here reaches both sides.
constexpr int kCards = 150;
constexpr int kChapters = 20;  // per difficulty
constexpr int kStagesPerChapter = 10;
// The index doubles as the chapDiff number of the stage rows. The loops over it run to a literal
// 3, so an added entry needs those bounds raised too.
const char* const kDiffs[] = {"normal", "hard", "hell"};

std::string CardId(int i) {
    return "card" + std::to_string(i);
}
// StageId(1, 4, 7) gives "hard_4_7". diff indexes kDiffs unchecked, so it must stay within 0 to 2.
std::string StageId(int diff, int chapter, int stage) {
    return std::string(kDiffs[diff]) + "_" + std::to_string(chapter) + "_" + std::to_string(stage);
}

// Card and stage tables with the late game's ids, the shipped text for every other table.
class LateGameTables {
public:
    LateGameTables() {
        Json cards = Json::object();
        for (int i = 0; i < kCards; ++i)
            cards[CardId(i)] = Json{{"id", CardId(i)}, {"grade", 1 + i % 4}, {"unlockChapter", "normal_1"}};
        Json stages = Json::object();
        for (int diff = 0; diff < 3; ++diff) {
            for (int chapter = 1; chapter <= kChapters; ++chapter) {
                // Stage 0 gets a row here, while FillLateGame starts at stage 1: 3 * 20 * 11 = 660
                // rows stand against 600 saved stages.
                for (int stage = 0; stage <= kStagesPerChapter; ++stage) {
                    stages[StageId(diff, chapter, stage)] =
                        Json{{"id", StageId(diff, chapter, stage)},
                             {"chapDiff", diff},
                             {"chapterNo", chapter},
                             {"stageNo", stage},
                             {"chapterId", std::string(kDiffs[diff]) + "_" + std::to_string(chapter)}};
                }
            }
        }
        texts_["Tables/Card"] = engine::DumpJson(Json{{"version", "bench"}, {"data", cards}});
        texts_["Tables/Stage"] = engine::DumpJson(Json{{"version", "bench"}, {"data", stages}});
        Tables::TableMan::UnloadAll();
        // The source keeps a pointer to this object and looks into texts_, so both texts must be
        // stored before Load, and the object must outlive the source's registration.
        Tables::TableMan::SetTextSource([this](std::string_view path) -> engine::ResourceResult<std::string> {
            auto found = texts_.find(std::string(path));
            if (found != texts_.end()) return found->second;
            return engine::Resources::LoadText(path);
        });
        Tables::TableMan::Load(Tables::RefKind::Client, false);
    }
    // The source is cleared in the body, before texts_ is destroyed, so TableMan is not left
    // holding a callback into a dead object.
    ~LateGameTables() {
        Tables::TableMan::UnloadAll();
        Tables::TableMan::SetTextSource({});
    }

private:
    std::unordered_map<std::string, std::string> texts_;
};

// The log stays quiet for the life of the object (the open logs a line per load).
class QuietLog {
public:
    // The initializer copies the current sinks before the body empties the list; the shared
    // pointers keep them alive until the destructor puts them back.
    QuietLog() : sinks_(engine::Log::Sinks()) { engine::Log::SetSinks({}); }
    ~QuietLog() { engine::Log::SetSinks(sinks_); }

private:
    std::vector<std::shared_ptr<engine::LogSink>> sinks_;
};

// A temporary data folder for the life of the object.
class TempDataFolder {
public:
    TempDataFolder() {
        // mkdtemp writes the unique name over the six X's in place, so it needs a writable buffer,
        // and pattern holds the real folder name afterwards.
        std::string pattern = (fs::temp_directory_path() / "deepvault-savebench-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data()) != nullptr ? fs::path(pattern) : fs::temp_directory_path();
        engine::DataFolder::SetOverride(path_);
    }
    ~TempDataFolder() {
        engine::DataFolder::SetOverride(std::nullopt);
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }

private:
    fs::path path_;
};

// Changes only the object in memory; callers open it first and call SaveAll afterwards to get the
// data into the file.
void FillLateGame(LocalData& local) {
    for (int i = 0; i < kCards; ++i)
        local.cards()->AddCard(CardId(i), 40 + i);
    auto& progress = local.playInfo()->progress;
    for (int diff = 0; diff < 3; ++diff) {
        for (int chapter = 1; chapter <= kChapters; ++chapter) {
            for (int stage = 1; stage <= kStagesPerChapter; ++stage) {
                const std::string id = StageId(diff, chapter, stage);
                // The argument cycles through 1 to 3: chapter 2, stage 5 gives 1 + 7 % 3 = 2.
                local.stages()->Set(id, std::make_shared<UserData::Stage>(1 + (stage + chapter) % 3));
                // Four entries for each of the 600 stages make 2400 Set calls, by far the largest
                // share of the progress map.
                for (int eventNo = 0; eventNo < 4; ++eventNo)
                    progress.Set(Progress::ConvKey("Stage", eventNo, id), 1000000000ULL + stage);
            }
            // Made anew for each chapter, since the map takes a shared pointer and one object
            // would otherwise stand behind all 60 entries.
            auto trophy = std::make_shared<UserData::Trophy>();
            for (int index = 0; index < 3; ++index)
                trophy->receives.Set(index, true);
            local.trophies()->Set(std::string(kDiffs[diff]) + "_" + std::to_string(chapter), trophy);
            local.starReward()->chapterCompletes.Set(
                std::string(kDiffs[diff]) + "_" + std::to_string(chapter), true);
        }
    }
    // The ULL factor makes the product 64-bit: monster 299 gives 36913579911, which would overflow
    // a 32-bit integer. Monster 0 stores a zero.
    for (int monster = 0; monster < 300; ++monster)
        progress.Set(Progress::ConvKey("Kill", 0, "mon" + std::to_string(monster)), 123456789ULL * monster);
    for (int i = 0; i < 60; ++i) {
        local.monsters()->Set("mon" + std::to_string(i),
                              std::make_shared<UserData::Monster>("mon" + std::to_string(i)));
        local.researchs()->Set("r" + std::to_string(i),
                               std::make_shared<UserData::Research>("r" + std::to_string(i)));
        local.shop()->rec.Set("product" + std::to_string(i),
                              UserData::BuyInfo{3, 1700000000000, 1700000000000});
        local.starReward()->starPass.Set(i, true);
        local.playInfo()->playedTutorials.push_back("tuto" + std::to_string(i));
    }
    for (int i = 0; i < 99; ++i) {
        const std::string nick = "rival" + std::to_string(i);
        local.pvpInfo()->ranking.users.Set(nick, UserData::PvpUser{nick, 1000 + i, 0});
    }
    // Walks the enum by its numbers 1 to 8, leaving the value 0 untouched.
    for (int kind = 1; kind < 9; ++kind)
        (*local.tickets())[static_cast<UserData::TicketKind>(kind)].tc = 5;
}

// The order of the locals matters, as they are destroyed in reverse: the save goes first, while
// its tables and folder still exist, and the log sinks come back last.
void SaveAllLateGame(benchmark::State& state) {
    QuietLog quiet;
    TempDataFolder folder;
    LateGameTables tables;
    LocalData local;
    local.Open("UserData");
    FillLateGame(local);
    local.SaveAll();  // a file to keep as the backup, as in play
    for (auto _ : state) {
        if (local.SaveAll() != SaveData::SaveResult::Saved) state.SkipWithError("save failed");
    }
    // Reads the size of the last file written, so it must run while the folder override is still
    // in force.
    state.counters["bytes"] = static_cast<double>(fs::file_size(engine::DataFolder::Path() / "UserData"));
}
BENCHMARK(SaveAllLateGame)->Unit(benchmark::kMillisecond);

// Prepares the file once, then measures loading it into a new object on each pass. The inner block
// ends the writing object's life before the loop, so nothing but the files carries over. The
// second SaveAll runs with a file already present, as a save in play does.
void OpenLateGame(benchmark::State& state) {
    QuietLog quiet;
    TempDataFolder folder;
    LateGameTables tables;
    {
        LocalData local;
        local.Open("UserData");
        FillLateGame(local);
        local.SaveAll();
        local.SaveAll();
    }
    for (auto _ : state) {
        // Built and destroyed inside the timed loop, so the result includes the construction and
        // teardown of LocalData as well as Open.
        LocalData local;
        if (!local.Open("UserData")) state.SkipWithError("open did not load");
        benchmark::DoNotOptimize(local.cards());
    }
}
BENCHMARK(OpenLateGame)->Unit(benchmark::kMillisecond);

}  // namespace savebench
