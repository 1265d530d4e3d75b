// LogMan: the built-in reporter, which only notes that the analytics service is not there yet.
#include "services/LogMan.h"

#include "foundation/LogEx.h"

namespace {
LogMan* replacement = nullptr;
}

LogMan& LogMan::In() {
    static LogMan builtIn;
    return replacement != nullptr ? *replacement : builtIn;
}

void LogMan::Set(LogMan* other) {
    replacement = other;
}

void LogMan::SendStageResult(const std::string& stageId, int32_t /*waveNo*/, int32_t winState, int32_t star) {
    LogEx::W(Log::Stage,
             "LogMan: the analytics service is not there yet: Stage_Play_Detail {0} {1} {2} not sent",
             stageId, winState, star);
}
