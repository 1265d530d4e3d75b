// RunPlan: the run's own plan and the auto-play switches it sets.
#include "app/run/RunPlan.h"

#include <utility>

#include "data/tables/AutoSettings.h"
#include "foundation/RunState.h"

RunPlan& RunPlan::Current() {
    return RunState<RunPlan>();
}

bool RunPlan::ApplyAutoplay() {
    AutoSettings* settings = AutoSettings::In();
    // Checked before the first switch is set, so failure changes nothing.
    if (settings == nullptr) return false;
    settings->AutoBuilder = true;
    settings->WaveAutoStart = true;
    settings->UserSkillAutoSelect = true;
    settings->AutoStageExit = true;
    return true;
}

// Without a quit function the run goes on with the error recorded; GameSetup::Run later prints it
// and returns 1.
void RunPlan::Fail(std::string why) {
    error = std::move(why);
    if (quit) quit();
}
