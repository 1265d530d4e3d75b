// Epoch milliseconds: the epoch, half-to-even rounding, kinds, and the unzoned second converter.
#include "foundation/ConvertJsTime.h"

#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "foundation/JavaTimeConverter.h"

namespace {

// Conversions between ticks and epoch milliseconds are checked in both directions on a simulated
// device nine hours ahead of UTC. The two tests that depend on the zone build a Harness from these
// options before converting anything, because local readings are resolved through its offset; the
// rounding test needs none. The clock stands at 14:59:59.400 UTC on 5 March 2024, so the device
// reads 23:59:59.400.
engine::testing::HarnessOptions AtUtcPlusNine() {
    engine::testing::HarnessOptions options;
    options.utcNowMs = 1709650799400;
    options.utcOffsetSeconds = 9 * 3600;
    return options;
}

TEST(ConvertJsTimeTest, MillisecondsRoundHalfToEven) {
    struct Case {
        int64_t ticksAfterEpoch;
        int64_t ms;
    };
    // A millisecond is 10000 ticks, so 15000, 25000 and 35000 are exact halves: 1.5 goes to 2, 2.5
    // also to 2, and 3.5 to 4. Rounding halves away from zero would give 3 for 25000.
    const Case cases[] = {{0, 0}, {15000, 2}, {25000, 2}, {35000, 4}, {14999, 1}, {-15000, -2}, {-25000, -2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ticksAfterEpoch);
        EXPECT_EQ(ConvertJsTime::ToJsTime(ConvertJsTime::unixEpoch.AddTicks(c.ticksAfterEpoch)), c.ms);
        EXPECT_EQ(ConvertJsTime::ToJsTime(TimeSpan(c.ticksAfterEpoch)), c.ms);
        EXPECT_EQ(JavaTimeConverter::Convert(JavaTimeConverter::dateTime19700101.AddTicks(c.ticksAfterEpoch)),
                  c.ms);
    }
}

TEST(ConvertJsTimeTest, StampsBecomeUtcDateTimesAndBack) {
    engine::testing::Harness harness(AtUtcPlusNine());
    const DateTime dt = ConvertJsTime::ToDateTime(1709683199400);
    EXPECT_EQ(dt.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(dt, DateTime(2024, 3, 5, 23, 59, 59, 400, DateTimeKind::Utc));
    EXPECT_EQ(ConvertJsTime::ToJsTime(dt), 1709683199400);
    EXPECT_EQ(ConvertJsTime::ToTimeSpan(-1500), TimeSpan::FromMilliseconds(-1500));

    const DateTime local = ConvertJsTime::ToLocalTime(1709650799400);
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    // Equality looks at the reading and not the kind, so these match although their stamps lie
    // 32400000 ms apart.
    EXPECT_EQ(local, dt);
}

TEST(ConvertJsTimeTest, LocalReadingsAreShiftedByTheDeviceOffsetUnzonedOnesAreNot) {
    engine::testing::Harness harness(AtUtcPlusNine());
    const DateTime reading(2024, 3, 5, 23, 59, 59, 400, DateTimeKind::Utc);
    const int64_t asUtc = ConvertJsTime::ToJsTime(reading);
    EXPECT_EQ(asUtc - ConvertJsTime::ToJsTime(DateTime::SpecifyKind(reading, DateTimeKind::Local)),
              9 * 3600 * 1000);
    EXPECT_EQ(asUtc - ConvertJsTime::ToJsTime(DateTime::SpecifyKind(reading, DateTimeKind::Unspecified)),
              9 * 3600 * 1000);
    // This converter counts the ticks as they stand, so a Local kind shifts nothing here.
    EXPECT_EQ(JavaTimeConverter::Convert(DateTime::SpecifyKind(reading, DateTimeKind::Local)), asUtc);
    EXPECT_EQ(JavaTimeConverter::Convert(asUtc).Kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(JavaTimeConverter::Convert(asUtc).Ticks(), reading.Ticks());
}

}  // namespace
