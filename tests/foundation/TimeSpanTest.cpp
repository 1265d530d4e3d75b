// Time spans: carrying constructors, signed parts, totals, half-to-even milliseconds, overflow.
#include "foundation/TimeSpan.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace {

// Checks TimeSpan as a signed count of ticks: how constructor arguments carry into parts, how
// ticks round to milliseconds, and what happens when a length exceeds 64 bits. The first two tests
// run tables of cases, with a trace naming the failing row.
TEST(TimeSpanTest, HoursMinutesSecondsCarryIntoDaysHoursAndMinutes) {
    struct Case {
        int h, m, s;
        int days, hours, minutes, seconds;
        double totalSeconds;
    };
    // Arguments are summed before being split, so parts share the sign of the total: 0:-1:30 is
    // -60 + 30 = -30 seconds, with zero minutes.
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0, 0, 0},       {24, 0, 0, 1, 0, 0, 0, 86400}, {0, 90, 0, 0, 1, 30, 0, 5400},
        {1, 0, 125, 0, 1, 2, 5, 3725},  {26, 3, 4, 1, 2, 3, 4, 93784}, {0, 0, -90, 0, 0, -1, -30, -90},
        {0, -1, 30, 0, 0, 0, -30, -30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.h << ":" << c.m << ":" << c.s);
        const TimeSpan span(c.h, c.m, c.s);
        EXPECT_EQ(span.Days(), c.days);
        EXPECT_EQ(span.Hours(), c.hours);
        EXPECT_EQ(span.Minutes(), c.minutes);
        EXPECT_EQ(span.Seconds(), c.seconds);
        EXPECT_DOUBLE_EQ(span.TotalSeconds(), c.totalSeconds);
    }
    EXPECT_EQ(TimeSpan(1, 2, 3, 4, 5), TimeSpan::FromMilliseconds(93784005));
    EXPECT_EQ(TimeSpan::FromDays(2) - TimeSpan::FromHours(1), TimeSpan(47, 0, 0));
}

TEST(TimeSpanTest, RoundedMillisecondsBreakTiesToEven) {
    struct Case {
        int64_t ticks;
        int64_t ms;
    };
    // A millisecond is 10000 ticks, so 15000 is 1.5 and 25000 is 2.5, and both go to the even 2.
    // One tick past a half, as in -5001, rounds away from zero.
    const Case cases[] = {
        {15000, 2},   {25000, 2},
        {35000, 4},   {5000, 0},
        {15001, 2},   {24999, 2},
        {-15000, -2}, {-25000, -2},
        {-5001, -1},  {TimeSpan::FromDays(19787).Ticks() + 4000, 1709596800000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ticks);
        EXPECT_EQ(TimeSpan(c.ticks).RoundedMilliseconds(), c.ms);
    }
}

TEST(TimeSpanTest, LengthsThatDoNotFitThrow) {
    EXPECT_THROW(TimeSpan::FromDays(std::numeric_limits<int64_t>::max() / 1000), std::out_of_range);
    // About 7.7e19 ticks, beyond the 64-bit limit of about 9.2e18.
    EXPECT_THROW(TimeSpan(std::numeric_limits<int32_t>::max(), 0, 0), std::out_of_range);
    EXPECT_THROW(TimeSpan(std::numeric_limits<int64_t>::max()) + TimeSpan(1), std::overflow_error);
    // The smallest 64-bit value has no positive counterpart.
    EXPECT_THROW(-TimeSpan(std::numeric_limits<int64_t>::min()), std::overflow_error);
    EXPECT_EQ(TimeSpan(-TimeSpan::TicksPerDay - TimeSpan::TicksPerSecond).ToString(), "-1.00:00:01");
}

}  // namespace
