// Countdown texts and the second set of calendar helpers.
#include "foundation/TimeTools.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "foundation/ConvertJsTime.h"

namespace {

// Checks the countdown texts and calendar helpers of TimeTools with fixed inputs and literal
// results, so neither the clock nor the engine is involved. Text cases sit in tables that a loop
// runs under a trace naming the expected text. The first tests cover how units carry over and
// which empty units are left out, the later ones how dates, periods and conversions behave exactly
// at their limits.
TEST(TimeToolsTest, CountdownTexts) {
    struct Case {
        // A callable rather than arguments, because the cases go through different functions and
        // overloads.
        std::function<std::string()> make;
        const char* expected;
    };
    // Surplus units carry upwards: 125 s become 2 min 5 s, and 1500 min become 25 h, which do not
    // turn into a day. The EmptyClear forms drop leading zero units but keep at least one digit,
    // so all zeros give "0". MakeTimeText changes form at a minute: 59 gives "59s", 61 gives
    // "01:01". Fractions are cut, not rounded: 1.239 gives "1.23".
    const Case cases[] = {
        {[] { return TimeTools::MakeTimeTextAll(0, 5, 3); }, "00:05:03"},
        {[] { return TimeTools::MakeTimeTextAll(1, 0, 125); }, "01:02:05"},
        {[] { return TimeTools::MakeTimeTextAll(0, 1500, 0); }, "25:00:00"},
        {[] { return TimeTools::MakeTimeTextAll(2, "d", 0, 0, 3661); }, "2d 01:01:01"},
        {[] { return TimeTools::MakeTimeTextAllWithEmptyClear(1, "d", 2, 3, 4); }, "1d 02:03:04"},
        {[] { return TimeTools::MakeTimeTextAllWithEmptyClear(0, "d", 0, 3, 4); }, "03:04"},
        {[] { return TimeTools::MakeTimeTextAllWithEmptyClear(0, "d", 0, 0, 4); }, "04"},
        {[] { return TimeTools::MakeTimeTextAllWithEmptyClear(0, "d", 0, 0, 0); }, "0"},
        {[] { return TimeTools::MakeTimeTextAllWithEmptyClear(0, 0, 60); }, "01:00"},
        {[] { return TimeTools::MakeTimeText(0, 0, 59); }, "59s"},
        {[] { return TimeTools::MakeTimeText(0, 0, 61); }, "01:01"},
        {[] { return TimeTools::MakeTimeText(0, 60, 0); }, "01:00:00"},
        {[] { return TimeTools::MakeTimeTextMin(59, 125); }, "61:05"},
        {[] { return TimeTools::MakeTimeText(1.239f); }, "1.23"},
        {[] { return TimeTools::MakeTimeText(12.0f); }, "12.00"},
        {[] { return TimeTools::MakeTimeText(0.05f); }, "0.05"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(c.make(), c.expected);
    }
}

TEST(TimeToolsTest, UnitTextsJoinTheNonZeroParts) {
    struct Case {
        int day, hour, min, sec;
        const char* withoutDays;  // nullptr: the case only makes sense with days
        const char* withDays;
    };
    // Zero parts are skipped, and surplus seconds are split first: 3725 = 3600 + 120 + 5. Minutes
    // with seconds but no hours end in a space, which is part of the expected text. Only the
    // overload with days turns 49 h into 2 d 1 h.
    const Case cases[] = {
        {0, 1, 2, 3, "1h 2m 3s", "1h 2m 3s"},
        {0, 1, 2, 0, "1h 2m", "1h 2m"},
        {0, 1, 0, 3, "1h 3s", "1h 3s"},
        {0, 0, 2, 5, "2m 5s ", "2m 5s "},
        {0, 0, 0, 5, "5s", "5s"},
        {0, 0, 0, 0, "", ""},
        {0, 0, 0, 3725, "1h 2m 5s", "1h 2m 5s"},
        {2, 1, 2, 3, nullptr, "2d 1h 2m 3s"},
        {2, 0, 2, 5, nullptr, "2d 2m 5s "},
        {2, 0, 0, 0, nullptr, "2d"},
        {0, 49, 0, 0, "49h", "2d 1h"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.withDays);
        // The overload without days cannot express these inputs, so it is skipped for them.
        if (c.withoutDays) {
            EXPECT_EQ(TimeTools::MakeTimeText(c.hour, c.min, c.sec, "h", "m", "s"), c.withoutDays);
        }
        EXPECT_EQ(TimeTools::MakeTimeText(c.day, c.hour, c.min, c.sec, "d", "h", "m", "s"), c.withDays);
    }
}

TEST(TimeToolsTest, SpanAndDateTextsDropTheDays) {
    // The span's first argument is a day, and it vanishes from the text.
    EXPECT_EQ(TimeTools::ToText(TimeSpan(1, 2, 3, 4)), "02:03:04");
    EXPECT_EQ(TimeTools::ToText(TimeSpan(0, 0, 59)), "59s");
    EXPECT_EQ(TimeTools::ToText(TimeSpan(0, 0, 61)), "01:01");
    EXPECT_EQ(TimeTools::ToText(DateTime(2024, 3, 6, 0, 7, 9)), "07:09");
    // The int64_t type selects the overload that takes seconds and adds brackets.
    EXPECT_EQ(TimeTools::ToText(int64_t{5}), "(05)");
    EXPECT_EQ(TimeTools::ToText(int64_t{65}), "(01:05)");
    // 90000 s are one day and 3600 s; the day is dropped and one hour is left.
    EXPECT_EQ(TimeTools::ToText(int64_t{90000}), "(01:00:00)");
}

// Weekdays count from Sunday as 0. The helper finds that weekday in the current Sunday-based week
// and adds seven days unless it is still ahead.
TEST(TimeToolsTest, NextWeekStartsItsWeekOnSundayAcrossMonths) {
    // Wednesday 2024-03-06 10:00 towards Monday: the week began on Sunday 03-03, so next week's Monday.
    EXPECT_EQ(TimeTools::GetNextWeek(DateTime(2024, 3, 6, 10, 0, 0), 1, 0, 0, 0), DateTime(2024, 3, 11));
    // Wednesday 2024-05-01: its week began on Sunday 2024-04-28.
    EXPECT_EQ(TimeTools::GetNextWeek(DateTime(2024, 5, 1), 5, 0, 0, 0), DateTime(2024, 5, 3));
    // Monday of that week was 04-29, already past, so seven days are added.
    EXPECT_EQ(TimeTools::GetNextWeek(DateTime(2024, 5, 1), 1, 0, 0, 0), DateTime(2024, 5, 6));
    // On the weekday itself it is always next week's, even with the time still ahead that day.
    EXPECT_EQ(TimeTools::GetNextWeek(DateTime(2024, 5, 1, 1, 0, 0), 3, 9, 0, 0),
              DateTime(2024, 5, 8, 9, 0, 0));
    // Across a year.
    EXPECT_EQ(TimeTools::GetNextWeek(DateTime(2025, 1, 1), 6, 0, 0, 0), DateTime(2025, 1, 4));
}

TEST(TimeToolsTest, PeriodsAndSecondsAtTheirEnds) {
    // The period starts at the second argument and lasts for the third, both ends included: 5 to
    // 10.
    EXPECT_TRUE(TimeTools::IsInTime(10, 5, 5));
    EXPECT_TRUE(TimeTools::IsInTime(5, 5, 5));
    EXPECT_FALSE(TimeTools::IsInTime(11, 5, 5));
    EXPECT_FALSE(TimeTools::IsInTime(4, 5, 5));
    EXPECT_EQ(TimeTools::ToSec(2147483647000), 2147483647);
    // Seconds beyond the 32-bit range stop at its maximum instead of wrapping.
    EXPECT_EQ(TimeTools::ToSec(9000000000000000), 2147483647);
    EXPECT_EQ(TimeTools::ToSec(2147483646999), 2147483646);
    // Cut towards zero; rounding down would give -2.
    EXPECT_EQ(TimeTools::ToSec(-1500), -1);
    // IsNextTime is strict: exactly at the reset is not yet after it.
    const int64_t before = ConvertJsTime::ToJsTime(DateTime(2024, 3, 5, 20, 0, 0, DateTimeKind::Utc));
    // The first 15:00 UTC after the earlier moment, which is midnight in Korea.
    const int64_t reset = ConvertJsTime::ToJsTime(DateTime(2024, 3, 6, 15, 0, 0, DateTimeKind::Utc));
    EXPECT_FALSE(TimeTools::IsNextTime(before, reset, TimeTools::UTC_MIDNIGHT_KR));
    EXPECT_TRUE(TimeTools::IsNextTime(before, reset + 1, TimeTools::UTC_MIDNIGHT_KR));
    const DateTime dt(2024, 3, 6, 7, 8, 9, DateTimeKind::Local);
    // The array carries no kind, so it has to be given again for the round trip.
    EXPECT_EQ(TimeTools::CreateDateTime(TimeTools::ToArray(dt), DateTimeKind::Local), dt);
    // Even in a leap year February ends on the 29th; the date is refused, not moved into March.
    EXPECT_THROW(TimeTools::CreateDateTime({2024, 2, 30, 0, 0, 0}, DateTimeKind::Utc), std::out_of_range);
}

}  // namespace
