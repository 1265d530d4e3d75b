// BattleReport: the summary of the last battle this run played, for the command line's report:
// the stage, how it ended, its stars, the waves cleared, the traps built and the mana spent.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class BattleReport {
public:
    std::string stageId;
    std::string result;  // "Win", "Lose", "GiveUp", or empty while no battle has ended
    int32_t stars = 0;
    int32_t wavesCleared = 0;
    int32_t trapsBuilt = 0;  // cards played as new traps (merges not counted)
    float manaSpent = 0.0f;

    bool HasEnded() const { return !result.empty(); }

    // The report of this run (one battle at a time); a new runtime starts with an empty one.
    static BattleReport& Current();
    // A stage starts: the counts start over for it.
    static void Begin(const std::string& stageId);
    static void CountManaSpent(float amount) { Current().manaSpent += amount; }
    static void CountBuild() { ++Current().trapsBuilt; }
    // The stage's outcome, written once its result is decided.
    static void End(const std::string& result, int32_t stars, int32_t wavesCleared);

    // Called once a stage has finished and is about to leave its scene (the command line's
    // single-stage run ends there); unset by default.
    static std::function<void()>& OnFinished();
    static void Finished();
};
