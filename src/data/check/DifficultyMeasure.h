// DifficultyMeasure: how hard a stage is for the validator: the expected total hit points of the
// monsters it sends, by the game's own monster stat rules.
#pragma once

#include <optional>
#include <string>

namespace Tables::Check {

class DifficultyMeasure {
public:
    // For each wave row of the stage: (max - min + 1) waves, each drawing one of the row's groups
    // (uniformly, none twice), so the row adds its wave count times the mean of its groups' totals.
    // A group's total is the sum of MaxHp over every monster of its parties, each monster at the
    // stage's stageLv with the wave row's bonuses, as a chapter battle computes it. Nullopt when the
    // stage, a wave, a group or a monster has no row.
    static std::optional<double> StageHp(const std::string& stageId);
};

}  // namespace Tables::Check
