// Calendar helpers of the game clock at their boundaries, and the server-basis time source.
#include "foundation/TimeBase.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/testing/Harness.h"
#include "foundation/ConvertJsTime.h"

namespace {

DateTime At(int y, int mo, int d, int h, int mi, int s, DateTimeKind kind = DateTimeKind::Utc) {
    return DateTime(y, mo, d, h, mi, s, kind);
}

TEST(TimeBaseTest, NextAndLastTimeOfDayAtTheBoundaries) {
    struct Case {
        DateTime now;
        int h, m, s;
        DateTime next, last;
    };
    const Case cases[] = {
        // Exactly at the time of day: the next one is tomorrow's, the last one is today's.
        {At(2024, 3, 6, 5, 0, 0), 5, 0, 0, At(2024, 3, 7, 5, 0, 0), At(2024, 3, 6, 5, 0, 0)},
        {At(2024, 3, 6, 4, 59, 59), 5, 0, 0, At(2024, 3, 6, 5, 0, 0), At(2024, 3, 5, 5, 0, 0)},
        {At(2024, 3, 6, 0, 0, 0), 0, 0, 0, At(2024, 3, 7, 0, 0, 0), At(2024, 3, 6, 0, 0, 0)},
        // Carry: hour 24 is the next day's 00:00; 90 minutes is 01:30.
        {At(2024, 3, 6, 10, 0, 0), 24, 0, 0, At(2024, 3, 7, 0, 0, 0), At(2024, 3, 6, 0, 0, 0)},
        {At(2024, 3, 6, 10, 0, 0), 0, 90, 0, At(2024, 3, 7, 1, 30, 0), At(2024, 3, 6, 1, 30, 0)},
        // Across a month and a leap day.
        {At(2024, 2, 29, 23, 0, 0), 0, 0, 0, At(2024, 3, 1, 0, 0, 0), At(2024, 2, 29, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now.ToString() + " / " + std::to_string(c.h) + ":" + std::to_string(c.m));
        EXPECT_EQ(TimeBase::GetNextTime(c.now, c.h, c.m, c.s), c.next);
        EXPECT_EQ(TimeBase::GetLastTime(c.now, c.h, c.m, c.s), c.last);
    }
    // A sub-second past the time of day counts as after it.
    const DateTime justAfter = At(2024, 3, 6, 5, 0, 0).AddTicks(1);
    EXPECT_EQ(TimeBase::GetNextTime(justAfter, 5, 0, 0), At(2024, 3, 7, 5, 0, 0));
    EXPECT_EQ(TimeBase::GetNextTime(At(2024, 3, 6, 1, 0, 0, DateTimeKind::Local), 5, 0, 0).Kind(),
              DateTimeKind::Local);
}

TEST(TimeBaseTest, WeekdaysMidnightsAndElapsedDays) {
    const DateTime wednesday = At(2024, 3, 6, 10, 0, 0);
    EXPECT_EQ(TimeBase::GetNextWeekday(wednesday, 3), wednesday);
    EXPECT_EQ(TimeBase::GetNextWeekday(wednesday, 2), At(2024, 3, 12, 10, 0, 0));
    EXPECT_EQ(TimeBase::GetNextWeekday(wednesday, 0), At(2024, 3, 10, 10, 0, 0));
    EXPECT_EQ(TimeBase::GetLastMidnight(wednesday), At(2024, 3, 6, 0, 0, 0));
    EXPECT_EQ(TimeBase::GetNextMidnight(wednesday), At(2024, 3, 7, 0, 0, 0));
    EXPECT_EQ(TimeBase::GetElapsedDay(At(2024, 3, 5, 23, 59, 0), At(2024, 3, 6, 0, 1, 0)), 1);
    EXPECT_EQ(TimeBase::GetElapsedDay(At(2024, 3, 6, 0, 1, 0), At(2024, 3, 6, 23, 59, 0)), 0);
    EXPECT_EQ(TimeBase::GetElapsedDay(ConvertJsTime::ToJsTime(At(2024, 2, 28, 12, 0, 0)),
                                      ConvertJsTime::ToJsTime(At(2024, 3, 1, 1, 0, 0))),
              2);
    EXPECT_EQ(TimeBase::GetElapsedDay(At(2024, 3, 6, 0, 0, 0), At(2024, 3, 4, 23, 0, 0)), -2);
    EXPECT_DOUBLE_EQ(TimeBase::GetRemainedSec(int64_t{1000}, int64_t{500}), -0.5);
    EXPECT_EQ(TimeBase::SecToMillis(1.9999), 1999);
    // Weekly reset at 00:00 after Sunday: a Sunday stamp is over from Monday 00:00.
    const int64_t sunday = ConvertJsTime::ToJsTime(At(2024, 3, 10, 0, 0, 0));
    const int64_t monday = ConvertJsTime::ToJsTime(At(2024, 3, 11, 0, 0, 0));
    EXPECT_FALSE(TimeBase::IsNextWeek(sunday, monday - 1, 0, 0));
    EXPECT_TRUE(TimeBase::IsNextWeek(sunday, monday, 0, 0));
    EXPECT_EQ(TimeBase::GetLeftSec(61000, 0, 60), -1);
}

TEST(TimeBaseTest, ServerBasisSourceQueriesOnlyWhenDue) {
    engine::testing::Harness harness;
    std::vector<std::function<void(int64_t)>> pending;
    int refreshed = 0;
    auto source = std::make_unique<TimeBase>(
        "svr", 540.0f, [&](std::function<void(int64_t)> onTime) { pending.push_back(std::move(onTime)); },
        300000.0f, [&] { ++refreshed; });
    EXPECT_FLOAT_EQ(source->timeZoneOffsetSec(), 32400.0f);
    int ended = 0;
    // Without a basis nothing is due: no query, onEnd at once.
    source->RequestTimeRefresh([&] { ++ended; }, false);
    EXPECT_TRUE(pending.empty());
    EXPECT_EQ(ended, 1);
    // Forced: a query, and onEnd when it answers; a time of 0 sets no basis.
    source->RequestTimeRefresh([&] { ++ended; }, true);
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_TRUE(source->isTimeQuerying());
    pending[0](0);
    EXPECT_FALSE(source->initialized());
    EXPECT_EQ(ended, 2);
    source->RequestTimeRefresh(nullptr, true);
    pending[1](1709683200000);
    EXPECT_EQ(source->svrBasisTime(), 1709683200000);
    EXPECT_EQ(refreshed, 1);
    // Due only once more than 300 whole seconds of real time have passed since the basis.
    EXPECT_FALSE(source->CheckNeedRefresh());
    harness.StepSeconds(301);
    EXPECT_TRUE(source->CheckNeedRefresh());
    source->RequestTimeRefresh(nullptr, false);
    source->RequestTimeRefresh(nullptr, false);  // one query at a time
    EXPECT_EQ(pending.size(), 3u);
    // An answer that arrives after the source is gone is dropped.
    source.reset();
    pending[2](1709683300000);
}

}  // namespace
