// The device clock: the system's zone rules around daylight-saving changes, how local readings in
// a gap or a fold resolve, injection, and the test clock.
#include "engine/core/DeviceClock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

namespace engine {
namespace {

// Seconds since the epoch of a calendar reading taken as UTC.
int64_t At(int year, int month, int day, int hour, int minute, int second = 0) {
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    return static_cast<int64_t>(::timegm(&fields));
}

// Runs each test under a zone of its choosing and puts the process's TZ back afterwards.
class SystemZoneTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* tz = std::getenv("TZ")) savedTz_ = tz;
    }
    void TearDown() override {
        if (savedTz_) {
            ::setenv("TZ", savedTz_->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }
    static void UseZone(const char* zone) {
        ::setenv("TZ", zone, 1);
        ::tzset();
    }

    SystemDeviceClock clock_;

private:
    std::optional<std::string> savedTz_;
};

struct OffsetCase {
    const char* zone;
    int64_t utcSeconds;
    int64_t offset;
};

TEST_F(SystemZoneTest, OffsetFollowsTheZoneRulesAcrossChanges) {
    const OffsetCase cases[] = {
        // Clocks forward at 01:00 UTC, back at 01:00 UTC.
        {"Europe/Berlin", At(2024, 3, 31, 0, 59, 59), 3600},
        {"Europe/Berlin", At(2024, 3, 31, 1, 0, 0), 7200},
        {"Europe/Berlin", At(2024, 10, 27, 0, 59, 59), 7200},
        {"Europe/Berlin", At(2024, 10, 27, 1, 0, 0), 3600},
        {"Europe/Berlin", At(1890, 1, 1, 0, 0), 3208},  // local mean time, before standard zones
        {"Europe/Berlin", At(1, 1, 1, 0, 0), 3208},
        {"Europe/Berlin", At(9999, 7, 1, 0, 0), 7200},  // rules carried on into the far future
        {"America/New_York", At(2024, 3, 10, 6, 59, 59), -18000},
        {"America/New_York", At(2024, 3, 10, 7, 0, 0), -14400},
        {"America/New_York", At(2024, 11, 3, 5, 59, 59), -14400},
        {"America/New_York", At(2024, 11, 3, 6, 0, 0), -18000},
        // A half-hour change.
        {"Australia/Lord_Howe", At(2024, 4, 6, 14, 59, 59), 39600},
        {"Australia/Lord_Howe", At(2024, 4, 6, 15, 0, 0), 37800},
        {"Asia/Kolkata", At(2024, 6, 1, 0, 0), 19800},
        {"UTC", At(2024, 6, 1, 0, 0), 0},
    };
    for (const OffsetCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.zone << " at " << c.utcSeconds);
        UseZone(c.zone);
        EXPECT_EQ(clock_.UtcOffsetSeconds(c.utcSeconds), c.offset);
    }
}

struct LocalCase {
    const char* zone;
    int64_t localSeconds;
    int64_t utcSeconds;
};

TEST_F(SystemZoneTest, LocalReadingsResolveGapsForwardAndFoldsToTheEarlierInstant) {
    const LocalCase cases[] = {
        {"Europe/Berlin", At(2024, 1, 15, 12, 0), At(2024, 1, 15, 11, 0)},
        {"Europe/Berlin", At(2024, 7, 1, 12, 0), At(2024, 7, 1, 10, 0)},
        // Spring gap 02:00..03:00: readings inside it land as far past 03:00 as they lie in the gap.
        {"Europe/Berlin", At(2024, 3, 31, 1, 59, 59), At(2024, 3, 31, 0, 59, 59)},
        {"Europe/Berlin", At(2024, 3, 31, 2, 0, 0), At(2024, 3, 31, 1, 0, 0)},
        {"Europe/Berlin", At(2024, 3, 31, 2, 30, 0), At(2024, 3, 31, 1, 30, 0)},
        {"Europe/Berlin", At(2024, 3, 31, 3, 0, 0), At(2024, 3, 31, 1, 0, 0)},
        // Autumn fold 02:00..03:00 happens twice: the first time counts.
        {"Europe/Berlin", At(2024, 10, 27, 1, 59, 59), At(2024, 10, 26, 23, 59, 59)},
        {"Europe/Berlin", At(2024, 10, 27, 2, 0, 0), At(2024, 10, 27, 0, 0, 0)},
        {"Europe/Berlin", At(2024, 10, 27, 2, 30, 0), At(2024, 10, 27, 0, 30, 0)},
        {"Europe/Berlin", At(2024, 10, 27, 3, 0, 0), At(2024, 10, 27, 2, 0, 0)},
        {"America/New_York", At(2024, 3, 10, 2, 30, 0), At(2024, 3, 10, 7, 30, 0)},
        {"America/New_York", At(2024, 11, 3, 1, 30, 0), At(2024, 11, 3, 5, 30, 0)},
        {"America/New_York", At(2024, 11, 3, 2, 0, 0), At(2024, 11, 3, 7, 0, 0)},
        {"Australia/Lord_Howe", At(2024, 4, 7, 1, 45, 0), At(2024, 4, 6, 14, 45, 0)},
        {"Australia/Lord_Howe", At(2024, 10, 6, 2, 15, 0), At(2024, 10, 5, 15, 45, 0)},
        {"Asia/Kolkata", At(2024, 6, 1, 5, 30), At(2024, 6, 1, 0, 0)},
    };
    for (const LocalCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.zone << " local " << c.localSeconds);
        UseZone(c.zone);
        EXPECT_EQ(clock_.LocalToUtcSeconds(c.localSeconds), c.utcSeconds);
    }
}

TEST_F(SystemZoneTest, EveryInstantComesBackFromItsLocalReading) {
    // Over a whole year: the local reading of an instant converts back to that instant, or, in a
    // fold, to the earlier instant with the same reading.
    for (const char* zone : {"Europe/Berlin", "America/New_York", "Australia/Lord_Howe"}) {
        SCOPED_TRACE(zone);
        UseZone(zone);
        int folds = 0;
        for (int64_t utc = At(2024, 1, 1, 0, 0); utc < At(2025, 1, 1, 0, 0); utc += 15 * 60) {
            const int64_t local = utc + clock_.UtcOffsetSeconds(utc);
            const int64_t back = clock_.LocalToUtcSeconds(local);
            if (back != utc) {
                ++folds;
                ASSERT_LT(back, utc) << "at " << utc;
                ASSERT_EQ(back + clock_.UtcOffsetSeconds(back), local) << "at " << utc;
            }
        }
        // Each zone's fold is 60 (Lord Howe: 30) minutes long, seen in 15-minute steps.
        EXPECT_EQ(folds, std::string(zone) == "Australia/Lord_Howe" ? 2 : 4);
    }
}

TEST_F(SystemZoneTest, MillisecondFormsKeepTheMillisecondsAcrossTheEpoch) {
    UseZone("Europe/Berlin");
    EXPECT_EQ(clock_.UtcToLocalMs(-1), 3599999);
    EXPECT_EQ(clock_.LocalToUtcMs(3599999), -1);
    EXPECT_EQ(clock_.LocalToUtcMs(-1), -3600001);
    const int64_t summerMs = At(2024, 7, 1, 10, 0) * 1000 + 250;
    EXPECT_EQ(clock_.UtcToLocalMs(summerMs), summerMs + 7200000);
    EXPECT_EQ(clock_.LocalToUtcMs(summerMs + 7200000), summerMs);
}

TEST_F(SystemZoneTest, AChangedZoneCountsFromTheNextReading) {
    UseZone("Europe/Berlin");
    const int64_t winter = At(2024, 1, 15, 12, 0);
    EXPECT_EQ(clock_.UtcOffsetSeconds(winter), 3600);
    ::setenv("TZ", "America/New_York", 1);  // no tzset: the clock must notice by itself
    EXPECT_EQ(clock_.UtcOffsetSeconds(winter), -18000);
}

TEST_F(SystemZoneTest, CountsBeyondAnyCalendarPassThrough) {
    UseZone("Europe/Berlin");
    constexpr int64_t Max = std::numeric_limits<int64_t>::max();
    constexpr int64_t Min = std::numeric_limits<int64_t>::min();
    EXPECT_EQ(clock_.UtcOffsetSeconds(Max), 0);
    EXPECT_EQ(clock_.UtcOffsetSeconds(Min), 0);
    EXPECT_EQ(clock_.LocalToUtcSeconds(Max), Max);
    EXPECT_EQ(clock_.LocalToUtcSeconds(Min), Min);
    EXPECT_EQ(clock_.UtcToLocalMs(Max), Max);
    EXPECT_EQ(clock_.LocalToUtcMs(Min), Min);
}

TEST(DeviceClockTest, SystemReadingsAgreeWithTheCLibrary) {
    SystemDeviceClock clock;
    const int64_t before = static_cast<int64_t>(std::time(nullptr));
    const int64_t nowMs = clock.UtcNowMs();
    const int64_t after = static_cast<int64_t>(std::time(nullptr));
    EXPECT_GE(nowMs, before * 1000);
    // std::time reads a coarse clock that may lag the precise one by a few milliseconds, so just
    // past a second's turn it can still give the second before.
    EXPECT_LT(nowMs, (after + 2) * 1000);

    timespec boot{};
    ASSERT_EQ(::clock_gettime(CLOCK_BOOTTIME, &boot), 0);
    const auto expected = static_cast<uint32_t>(static_cast<uint64_t>(boot.tv_sec) * 1000u +
                                                static_cast<uint64_t>(boot.tv_nsec) / 1000000u);
    EXPECT_LT(clock.TickCount() - expected, 1000u);  // unsigned: a wrap in between still counts
}

TEST(DeviceClockTest, SetInjectsAndReturnsThePreviousClock) {
    EXPECT_NE(dynamic_cast<SystemDeviceClock*>(&DeviceClock::Get()), nullptr);

    auto fixed = std::make_unique<FixedDeviceClock>(1709650799400, 32400);
    FixedDeviceClock* raw = fixed.get();
    std::unique_ptr<DeviceClock> system = DeviceClock::Set(std::move(fixed));
    ASSERT_NE(dynamic_cast<SystemDeviceClock*>(system.get()), nullptr);
    EXPECT_EQ(&DeviceClock::Get(), raw);
    EXPECT_EQ(DeviceClock::Get().UtcNowMs(), 1709650799400);
    EXPECT_EQ(DeviceClock::Get().LocalNowMs(), 1709683199400);
    EXPECT_EQ(DeviceClock::Get().CurrentUtcOffsetSeconds(), 32400);

    std::unique_ptr<DeviceClock> back = DeviceClock::Set(nullptr);
    EXPECT_EQ(back.get(), raw);
    EXPECT_NE(dynamic_cast<SystemDeviceClock*>(&DeviceClock::Get()), nullptr);
}

TEST(FixedDeviceClockTest, TimePassesOnlyWhenTold) {
    FixedDeviceClock clock(1000);
    clock.SetTickCount(0xFFFFFF00u);
    clock.AdvanceMs(0x200);
    EXPECT_EQ(clock.UtcNowMs(), 1000 + 0x200);
    EXPECT_EQ(clock.TickCount(), 0x100u);  // wrapped

    clock.SetUtcNowMs(-5000);  // the user sets the device clock back; the ticks go on
    EXPECT_EQ(clock.UtcNowMs(), -5000);
    EXPECT_EQ(clock.TickCount(), 0x100u);
}

TEST(FixedDeviceClockTest, RuleGivesOffsetsAndTheSameGapAndFoldResolution) {
    // Offset +1 h before the change at 1000000 s, +2 h from it, back to +1 h from 5000000 s.
    const int64_t forward = 1000000, back = 5000000;
    FixedDeviceClock clock(0, 3600);
    clock.SetOffsetRule([=](int64_t utc) { return utc >= forward && utc < back ? 7200 : 3600; });
    EXPECT_EQ(clock.UtcOffsetSeconds(forward - 1), 3600);
    EXPECT_EQ(clock.UtcOffsetSeconds(forward), 7200);

    const int64_t gapStart = forward + 3600;  // local readings [gapStart, gapStart + 3600) never occur
    EXPECT_EQ(clock.LocalToUtcSeconds(gapStart - 1), forward - 1);
    EXPECT_EQ(clock.LocalToUtcSeconds(gapStart + 600), forward + 600);
    EXPECT_EQ(clock.LocalToUtcSeconds(gapStart + 3600), forward);

    const int64_t foldStart = back + 3600;  // local readings [foldStart, foldStart + 3600) occur twice
    EXPECT_EQ(clock.LocalToUtcSeconds(foldStart + 600), back - 3600 + 600);
    EXPECT_EQ(clock.LocalToUtcSeconds(foldStart + 3600), back + 3600);

    clock.SetOffsetSeconds(-18000);  // a fixed offset replaces the rule
    EXPECT_EQ(clock.UtcOffsetSeconds(forward), -18000);
    EXPECT_EQ(clock.LocalToUtcSeconds(0), 18000);
    clock.SetOffsetRule([](int64_t) { return 60; });
    clock.SetOffsetRule(nullptr);  // an empty rule falls back to the fixed offset
    EXPECT_EQ(clock.UtcOffsetSeconds(0), -18000);
}

}  // namespace
}  // namespace engine
