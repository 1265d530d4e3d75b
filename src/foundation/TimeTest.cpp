// The developer check of the server clock.
#include "foundation/TimeTest.h"

#include "foundation/ConvertJsTime.h"
#include "foundation/TimeSvr.h"
#include "foundation/TimeTools.h"

// Runs the clock check as a routine: it waits a frame, starts a query unless one is under way, and
// suspends until the clock has a basis. After a failed query the wait lasts until a later one
// succeeds. done_ is set last, when the results are complete.
void TimeTest::OnStart() {
    StartRoutine(Run());
}

engine::Routine TimeTest::Run() {
    const engine::wait::NextFrame nextFrame;
    co_await nextFrame;
    if (!TimeSvr::In().isTimeQuerying()) TimeSvr::In().SyncTime();
    const engine::wait::Until synced([] { return TimeSvr::In().initialized(); });
    co_await synced;

    const DateTime now = TimeSvr::In().Now();
    // The 540 minutes carry into 9 hours.
    nextNineTs_ = ConvertJsTime::ToJsTime(TimeTools::GetNextTime(now, 0, 540, 0));
    nextFifteenLocal_.clear();
    for (int32_t hour = -24; hour <= 24; ++hour) {
        // Date() drops the time of day, so the 49 bases run hourly from yesterday's midnight to
        // tomorrow's.
        const DateTime base = now.Date().AddHours(hour);
        nextFifteenLocal_.push_back(TimeTools::GetNextTime(base, 15, 0, 0).ToLocalTime());
    }
    done_ = true;
}

std::vector<DateTime> TimeTest::TestResetTime() const {
    const DateTime now = TimeSvr::In().Now();
    std::vector<DateTime> times;
    for (int32_t hour = -24; hour <= 24; ++hour)
        times.push_back(TimeTools::GetNextTime(now, hour, 0, 0).ToLocalTime());
    return times;
}
