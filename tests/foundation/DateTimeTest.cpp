// Date-times: the calendar over the whole range, weekdays, range errors, and the device-zone
// conversions of local and unspecified readings.
#include "foundation/DateTime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "engine/core/DeviceClock.h"

namespace {

// Installs a fixed device clock for the test and puts the previous one back.
class ZoneFixture : public ::testing::Test {
protected:
    ZoneFixture() {
        auto clock = std::make_unique<engine::FixedDeviceClock>(1709650799400, 9 * 3600);
        // The raw pointer has to be taken before the move, which leaves the unique_ptr empty. It
        // lets a test change the zone rule of the installed clock.
        clock_ = clock.get();
        previous_ = engine::DeviceClock::Set(std::move(clock));
    }
    // Handing the previous clock back also drops the fixed one, so clock_ must not be used after
    // this.
    ~ZoneFixture() override { engine::DeviceClock::Set(std::move(previous_)); }
    engine::FixedDeviceClock* clock_;
    std::unique_ptr<engine::DeviceClock> previous_;
};

TEST(DateTimeTest, CalendarPartsRoundTripOverTheWholeRange) {
    // Every 997th day from 0001-01-01 to 9999-12-31, plus the last day: parts rebuild the ticks.
    const int64_t lastDay = DateTime::MaxTicks / TimeSpan::TicksPerDay;
    // The loop has no end condition of its own: min() clamps the step past the end to lastDay, and
    // the break follows once that day is checked. As 997 is prime and divides neither a week nor a
    // 400-year cycle, the samples drift through weekdays, months and leap years.
    for (int64_t step = 0;; ++step) {
        const int64_t day = std::min(step * 997, lastDay);
        // The added ticks are 1.2345678 s, so the time of day is not zero and has a part below a
        // millisecond that must survive the rebuild.
        const DateTime dt(day * TimeSpan::TicksPerDay + 12345678);
        const DateTime rebuilt = DateTime(dt.Year(), dt.Month(), dt.Day()).Add(dt.TimeOfDay());
        ASSERT_EQ(rebuilt.Ticks(), dt.Ticks()) << dt.ToString();
        // Days of the year count from 1: on 1 January the difference is 0 days and the result 1.
        ASSERT_EQ(dt.DayOfYear(), (dt.Date() - DateTime(dt.Year(), 1, 1)).Days() + 1) << dt.ToString();
        if (day == lastDay) break;
    }
}

TEST(DateTimeTest, KnownDatesAndWeekdays) {
    struct Case {
        int y, m, d;
        int64_t ticks;
        DayOfWeek weekday;
    };
    // Tick 0 is a Monday and anchors the weekdays. 2000 is a leap year because 400 divides it,
    // while 1900, checked further down, is not.
    const Case cases[] = {
        {1, 1, 1, 0, DayOfWeek::Monday},
        {1970, 1, 1, DateTime::UnixEpochTicks, DayOfWeek::Thursday},
        {2000, 2, 29, 630873792000000000, DayOfWeek::Tuesday},
        {2024, 3, 10, 638456256000000000, DayOfWeek::Sunday},
        {2024, 12, 31, 638712000000000000, DayOfWeek::Tuesday},
        {9999, 12, 31, 3155378112000000000, DayOfWeek::Friday},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.m << "-" << c.d);
        const DateTime dt(c.y, c.m, c.d);
        EXPECT_EQ(dt.Ticks(), c.ticks);
        EXPECT_EQ(dt.Weekday(), c.weekday);
        EXPECT_EQ(dt.Year(), c.y);
        EXPECT_EQ(dt.Month(), c.m);
        EXPECT_EQ(dt.Day(), c.d);
    }
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DateTime(2024, 3, 5, 23, 59, 59, 400, DateTimeKind::Utc).ToString(),
              "2024-03-05 23:59:59.400 Utc");
}

TEST(DateTimeTest, ValuesOutsideTheRangeThrow) {
    EXPECT_THROW(DateTime(1900, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(10000, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 13, 1), std::out_of_range);
    // Hour 24 is refused and does not roll over to the next day.
    EXPECT_THROW(DateTime(2024, 1, 1, 24, 0, 0), std::out_of_range);
    EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), std::out_of_range);
    EXPECT_THROW(DateTime(9999, 12, 31).AddDays(1), std::out_of_range);
    // A default DateTime sits at tick 0, the lower end of the range, so a single tick back already
    // throws, through AddTicks and through the minus operator alike.
    EXPECT_THROW(DateTime().AddTicks(-1), std::out_of_range);
    EXPECT_THROW(DateTime() - TimeSpan(1), std::out_of_range);
    // The last whole millisecond of the range is still accepted.
    EXPECT_NO_THROW(DateTime(9999, 12, 31, 23, 59, 59, 999, DateTimeKind::Utc));
}

TEST(DateTimeTest, ArithmeticKeepsTheKindAndComparesReadingsOnly) {
    const DateTime local(2024, 3, 5, 23, 0, 0, DateTimeKind::Local);
    EXPECT_EQ(local.AddHours(2).Kind(), DateTimeKind::Local);
    // 23:00 plus two hours is 01:00 on the 6th; the date carries over and no zone conversion takes
    // place.
    EXPECT_EQ(local.AddHours(2).Day(), 6);
    EXPECT_EQ(local.Date().Kind(), DateTimeKind::Local);
    EXPECT_EQ(local.TimeOfDay(), TimeSpan(23, 0, 0));
    // Two values of different kinds are equal when their ticks are, even if they stand for
    // different instants.
    EXPECT_EQ(local, DateTime::SpecifyKind(local, DateTimeKind::Utc));
    EXPECT_EQ(DateTime(2024, 3, 1) - DateTime(2024, 2, 1), TimeSpan::FromDays(29));
}

TEST_F(ZoneFixture, LocalAndUnspecifiedReadingsConvertThroughTheDeviceZone) {
    const DateTime reading(2024, 3, 5, 23, 59, 59, 400, DateTimeKind::Local);
    const DateTime utc = reading.ToUniversalTime();
    EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
    // Nine hours are taken off the local 23:59:59.400. The result is also the instant of the fixed
    // clock, which is why UtcNow and Now can be compared with the same two readings below.
    EXPECT_EQ(utc, DateTime(2024, 3, 5, 14, 59, 59, 400, DateTimeKind::Utc));
    // Unspecified counts as local on the way to UTC and as UTC on the way to local.
    EXPECT_EQ(DateTime::SpecifyKind(reading, DateTimeKind::Unspecified).ToUniversalTime(), utc);
    EXPECT_EQ(DateTime::SpecifyKind(utc, DateTimeKind::Unspecified).ToLocalTime(), reading);
    EXPECT_EQ(utc.ToLocalTime().Kind(), DateTimeKind::Local);
    // A value that is already Utc passes through unshifted.
    EXPECT_EQ(utc.ToUniversalTime(), utc);
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2024, 3, 5, 14, 59, 59, 400, DateTimeKind::Utc));
    EXPECT_EQ(DateTime::Now(), reading);
}

TEST_F(ZoneFixture, ConversionsFollowTheZoneRulesOfTheDate) {
    // +1 h until 2024-03-31 01:00 UTC, +2 h after.
    const int64_t change = 1711846800;
    // The rule replaces the fixture's fixed nine hours. It captures by value because the clock
    // that holds it lives on until the fixture's destructor, after this local is gone.
    clock_->SetOffsetRule([change](int64_t utcSeconds) { return utcSeconds < change ? 3600 : 7200; });
    EXPECT_EQ(DateTime(2024, 3, 30, 12, 0, 0, DateTimeKind::Local).ToUniversalTime(),
              DateTime(2024, 3, 30, 11, 0, 0, DateTimeKind::Utc));
    // The offset comes from the date being converted and not from the clock's present, which is
    // still 5 March: noon on 30 March loses one hour, noon on 1 April two.
    EXPECT_EQ(DateTime(2024, 4, 1, 12, 0, 0, DateTimeKind::Local).ToUniversalTime(),
              DateTime(2024, 4, 1, 10, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(DateTime(2024, 4, 1, 10, 0, 0, DateTimeKind::Utc).ToLocalTime(),
              DateTime(2024, 4, 1, 12, 0, 0, DateTimeKind::Local));
    // A conversion past the end of the range is clamped, not thrown.
    EXPECT_EQ(DateTime(DateTime::MaxTicks, DateTimeKind::Utc).ToLocalTime().Ticks(), DateTime::MaxTicks);
    // One hour before tick 0 would be negative, so the result stays at 0.
    EXPECT_EQ(DateTime(0, DateTimeKind::Local).ToUniversalTime().Ticks(), 0);
}

}  // namespace
