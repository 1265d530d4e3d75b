// The local leaderboard and achievement file.
#include "platform/gameservices/GameServicesRecords.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "engine/base/DataFolder.h"
#include "engine/base/Log.h"
#include "engine/io/JsonReader.h"
#include "engine/io/JsonWriter.h"
#include "engine/io/TextFile.h"

namespace platform {

// Keeps one account's scores and achievements in memory and mirrors them to a JSON file. Load
// replaces the memory with the file's content, so it has to run before the first report, or that
// report would overwrite what was stored. Each report changes a copy of the state, saves it and
// adopts it only if the save succeeded, so memory never runs ahead of the file.
GameServicesRecords::GameServicesRecords(std::filesystem::path file) : file_(std::move(file)) {}

std::filesystem::path GameServicesRecords::FileOf(const std::string& account) {
    return engine::DataFolder::Path() / ("gameservices-" + account + ".json");
}

void GameServicesRecords::Load() {
    state_ = State{};
    std::error_code exists;
    if (file_.empty() || !std::filesystem::exists(file_, exists)) return;
    auto text = engine::TextFile::Read(file_);
    std::string error = text ? "" : text.Error();
    if (text) {
        if (std::optional<State> state = engine::ReadJsonText<State>(*text, &error)) {
            state_ = std::move(*state);
            return;
        }
    }
    // Moved out of the way so that the next report, which writes to file_, does not overwrite the
    // unreadable content.
    std::filesystem::path aside = file_;
    aside += ".damaged";
    std::error_code renamed;
    std::filesystem::rename(file_, aside, renamed);
    engine::Log::Error("game services: " + file_.filename().string() + " is damaged (" + error + "); " +
                       (renamed ? "it could not be set aside" : "kept as " + aside.filename().string()));
}

bool GameServicesRecords::Save(const State& state) {
    std::string error = engine::TextFile::WriteAtomically(file_, engine::ToJsonText(state, {2}));
    if (!error.empty()) {
        engine::Log::Error("game services: " + error);
        return false;
    }
    return true;
}

bool GameServicesRecords::ReportScore(const std::string& leaderboardId, int64_t score, int64_t utcMs) {
    State next = state_;
    std::vector<Score>& scores = next.leaderboards[leaderboardId];
    // Highest first; an equal score keeps the earlier report ahead.
    auto place = std::upper_bound(scores.begin(), scores.end(), score,
                                  [](int64_t value, const Score& entry) { return value > entry.score; });
    // place is the first entry with a lower score: 40 put into 50, 40, 40, 30 lands at index 3,
    // behind both equal scores.
    scores.insert(place, Score{score, utcMs});
    // Drops the lowest entry, which may be the new score itself; the report still counts as saved.
    if (scores.size() > kScoresKept) scores.resize(kScoresKept);
    if (!Save(next)) return false;
    state_ = std::move(next);
    return true;
}

bool GameServicesRecords::ReportAchievement(const std::string& achievementId, double percent, int64_t utcMs) {
    percent = std::clamp(percent, 0.0, 100.0);
    State next = state_;
    Achievement& achievement = next.achievements[achievementId];
    // The old state is asked because the lookup above has already added the entry to next. A first
    // report of 0 percent therefore still gets its time, while a repeated or lower one leaves both
    // fields unchanged.
    if (percent > achievement.percent || !state_.achievements.Contains(achievementId)) {
        achievement.percent = std::max(achievement.percent, percent);
        achievement.utcMs = utcMs;
    }
    if (!Save(next)) return false;
    state_ = std::move(next);
    return true;
}

}  // namespace platform
