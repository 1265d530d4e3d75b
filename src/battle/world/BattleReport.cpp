// BattleReport: the run's battle summary and its end-of-stage hook.
#include "battle/world/BattleReport.h"

BattleReport& BattleReport::Current() {
    static BattleReport report;
    return report;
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
    static std::function<void()> hook;
    return hook;
}

void BattleReport::Finished() {
    if (const std::function<void()>& hook = OnFinished()) hook();
}
