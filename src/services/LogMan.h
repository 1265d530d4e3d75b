// LogMan: the game's analytics reports, on Port<LogMan> (LogMan itself is the default). Only the
// stage result is routed here so far; until the analytics service is installed, a report is logged
// as not sent. Tests put a recorder in its place.
#pragma once

#include <cstdint>
#include <string>

class LogMan {
public:
    virtual ~LogMan() = default;

    // The one instance reports go to: the one set last in this run, or the built-in that only logs.
    static LogMan& In();
    // Puts a replacement in place for this run; the caller keeps it alive while it is set. Null
    // brings back the built-in.
    static void Set(LogMan* replacement);

    // "Stage_Play_Detail" with the stage id, the outcome and the stars (winState is the stage's
    // outcome as its number: 0 none, 1 win, 2 lose, 3 give-up). The wave number is not reported.
    virtual void SendStageResult(const std::string& stageId, int32_t waveNo, int32_t winState, int32_t star);
};
