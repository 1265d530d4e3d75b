// BattleReport: the run's battle summary and its end-of-stage hook.
#include "battle/world/BattleReport.h"

#include "foundation/RunState.h"

namespace {

// The end-of-stage hook, set for the run by the command line.
struct FinishedHook {
    std::function<void()> hook;
};

}  // namespace

BattleReport& BattleReport::Current() {
    return RunState<BattleReport>();
}

void BattleReport::Begin(const std::string& stageId) {
    BattleReport& report = Current();
    report = BattleReport();
    report.stageId = stageId;
}

void BattleReport::End(const std::string& result, int32_t stars, int32_t wavesCleared) {
    BattleReport& report = Current();
    report.result = result;
    report.stars = stars;
    report.wavesCleared = wavesCleared;
}

std::function<void()>& BattleReport::OnFinished() {
    return RunState<FinishedHook>().hook;
}

void BattleReport::Finished() {
    if (const std::function<void()>& hook = OnFinished()) hook();
}
