// RunPlan: what this run's command line asks beyond the usual start: a stage to play as soon as the
// boot ends (the title goes straight to its battle), optionally played by the developer auto-player.
// Both live in memory for this run only; nothing of it is saved.
#pragma once

#include <functional>
#include <string>

class RunPlan {
public:
    std::string stageId;  // empty: the boot chooses the scene as usual
    bool autoplay = false;
    std::string error;           // why the planned stage could not be played; empty when it could
    std::function<void()> quit;  // ends the run (set by the command line)

    bool PlaysStage() const { return !stageId.empty(); }

    // The plan of the current run (a new runtime starts with an empty one).
    static RunPlan& Current();
    // Turns on the auto-builder, the automatic wave start, the automatic skill pick and the
    // automatic close of the stage result, in memory; false when the settings asset is missing.
    static bool ApplyAutoplay();
    // The planned stage cannot be played: records why and ends the run.
    void Fail(std::string why);
};
