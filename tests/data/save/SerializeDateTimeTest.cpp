// SerializeDateTime: tick counts, its JSON form and the date-time arithmetic the cloud screens use.
#include <gtest/gtest.h>

#include <stdexcept>

#include "data/save/SerializeDateTime.h"
#include "engine/io/JsonReader.h"
#include "engine/io/JsonWriter.h"

namespace {

// Checks a date-time stored as one tick count, through its JSON form and its arithmetic with
// DateTime and TimeSpan. Values go from DateTime to SerializeDateTime and back, and the tests
// compare both ends. A tick is 100 nanoseconds counted from the start of year one, so a day has
// 864000000000 of them. The count itself may lie outside the calendar; the operations that need a
// real date then throw.
TEST(SerializeDateTimeTest, MarchTwelfthIsItsTickCountAsJsonAndBack) {
    const SerializeDateTime value(DateTime(2021, 3, 12));
    EXPECT_EQ(value.Ticks, 637511040000000000);
    const std::string json = engine::ToJsonText(value);
    EXPECT_EQ(json, R"({"Ticks":637511040000000000})");
    std::optional<SerializeDateTime> read = engine::ReadJsonText<SerializeDateTime>(json);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, value);
    EXPECT_EQ(read->ToDateTime(), DateTime(2021, 3, 12));
}

TEST(SerializeDateTimeTest, WeekdaysCountFromAMondayInYearOne) {
    EXPECT_EQ(SerializeDateTime().DayOfWeek(), DayOfWeek::Monday);
    // The tick count of this date is 737860 whole days; divided by 7 that leaves 4, and four days
    // after Monday is Friday.
    EXPECT_EQ(SerializeDateTime(DateTime(2021, 3, 12)).DayOfWeek(), DayOfWeek::Friday);
    EXPECT_EQ(SerializeDateTime(DateTime(2021, 3, 14, 23, 59, 59)).DayOfWeek(), DayOfWeek::Sunday);
}

TEST(SerializeDateTimeTest, ADateTimeSurvivesToTheTick) {
    // The 9 extra ticks are finer than a millisecond, so a form that kept only milliseconds would
    // fail here.
    const DateTime time = DateTime(2024, 2, 29, 13, 14, 15, 678, DateTimeKind::Utc).AddTicks(9);
    const SerializeDateTime stored = time;
    EXPECT_EQ(static_cast<DateTime>(stored), time);
}

TEST(SerializeDateTimeTest, TheTimeSinceAStoredMomentIsASpan) {
    const DateTime now(2021, 3, 12, 10, 0, 0);
    const SerializeDateTime dayAgo(now.AddDays(-1));
    EXPECT_EQ((now - dayAgo).Ticks(), 864000000000);
    EXPECT_EQ((SerializeDateTime(now) - dayAgo).Ticks(), 864000000000);
    EXPECT_EQ(dayAgo + TimeSpan::FromDays(1), now);
    EXPECT_EQ(SerializeDateTime(now) - TimeSpan::FromHours(10), DateTime(2021, 3, 12));
    // One and a half days: Days cuts to 1, while TotalHours keeps the fraction and gives 36.
    EXPECT_EQ(SerializeDateTime(TimeSpan::TicksPerDay * 3 / 2).Days(), 1);
    EXPECT_DOUBLE_EQ(SerializeDateTime(TimeSpan::TicksPerDay * 3 / 2).TotalHours(), 36.0);
}

TEST(SerializeDateTimeTest, TicksOutsideTheCalendarFailEveryDateTimeOperation) {
    const SerializeDateTime beyond(DateTime::MaxTicks + 1);
    EXPECT_THROW(beyond.ToDateTime(), std::out_of_range);
    EXPECT_THROW(static_cast<void>(beyond.DayOfWeek()), std::out_of_range);
    EXPECT_THROW(SerializeDateTime(DateTime::MaxTicks) + TimeSpan(1), std::out_of_range);
    EXPECT_THROW(SerializeDateTime(0) - TimeSpan(1), std::out_of_range);
}

}  // namespace
