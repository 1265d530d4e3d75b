// GameServicesRecords: the local account's leaderboard scores and achievement progress, kept in one
// JSON file in the data folder ("gameservices-<account>.json") and written atomically on every
// report. Each leaderboard keeps the account's best scores, highest first.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Dictionary.h"
#include "engine/io/JsonFields.h"

namespace platform {

class GameServicesRecords {
public:
    static constexpr size_t kScoresKept = 25;

    struct Score {
        int64_t score = 0;
        int64_t utcMs = 0;  // when it was reported
        DEEPVAULT_JSON_FIELDS(score, utcMs)
    };
    struct Achievement {
        double percent = 0;  // 0..100; 100 is unlocked
        int64_t utcMs = 0;   // when it last rose
        DEEPVAULT_JSON_FIELDS(percent, utcMs)
    };

    GameServicesRecords() = default;
    explicit GameServicesRecords(std::filesystem::path file);
    static std::filesystem::path FileOf(const std::string& account);

    // Reads the file: missing is empty; damaged is logged, set aside as "<file>.damaged" and empty.
    void Load();
    // Records a score; false (logged) when the file cannot be written (the score is then not kept).
    bool ReportScore(const std::string& leaderboardId, int64_t score, int64_t utcMs);
    // Raises an achievement's progress (clamped to 0..100; progress never falls); false when the
    // file cannot be written.
    bool ReportAchievement(const std::string& achievementId, double percent, int64_t utcMs);

    const engine::Dictionary<std::string, std::vector<Score>>& Leaderboards() const {
        return state_.leaderboards;
    }
    const engine::Dictionary<std::string, Achievement>& Achievements() const { return state_.achievements; }
    const std::filesystem::path& File() const { return file_; }

private:
    struct State {
        engine::Dictionary<std::string, std::vector<Score>> leaderboards;
        engine::Dictionary<std::string, Achievement> achievements;
        DEEPVAULT_JSON_FIELDS(leaderboards, achievements)
    };
    bool Save(const State& state);

    std::filesystem::path file_;
    State state_;
};

}  // namespace platform
