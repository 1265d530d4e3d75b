// LogMan: the analytics port, and the built-in reporter, which only notes that the analytics
// service is not there yet.
#include "services/LogMan.h"

#include <memory>

#include "foundation/LogEx.h"
#include "foundation/Port.h"

LogMan& LogMan::In() {
    return Port<LogMan>::In();
}

void LogMan::Set(LogMan* other) {
    // Not owned: the one who sets it keeps it (a test's recorder lives in its fixture).
    Port<LogMan>::Install(other != nullptr ? std::shared_ptr<LogMan>(other, [](LogMan*) {}) : nullptr);
}

void LogMan::SendStageResult(const std::string& stageId, int32_t /*waveNo*/, int32_t winState, int32_t star) {
    LogEx::W(Log::Stage,
             "LogMan: the analytics service is not there yet: Stage_Play_Detail {0} {1} {2} not sent",
             stageId, winState, star);
}
