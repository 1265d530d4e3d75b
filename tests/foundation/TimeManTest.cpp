// The game clock: the UTC+9 example, resets around midnight and across the week, time left,
// the offset frozen at Init, the test reset time, and the midnight watch.
#include "foundation/TimeMan.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "data/tables/Constant.h"
#include "data/tables/GameConfig.h"
#include "data/tables/GameConfigTimeSettings.h"
#include "engine/core/Time.h"
#include "engine/io/Resources.h"
#include "engine/testing/Harness.h"
#include "foundation/ConvertJsTime.h"
#include "foundation/DevelopeCommon/Broadcaster.h"

namespace {

constexpr int64_t kNineHours = 9 * 3600;
// 2024-03-05 23:59:59.400 at UTC+9, as UTC milliseconds.
constexpr int64_t kExampleUtcMs = 1709650799400;

int64_t Stamp(int y, int mo, int d, int h, int mi, int s, int ms = 0) {
    return ConvertJsTime::ToJsTime(DateTime(y, mo, d, h, mi, s, ms, DateTimeKind::Utc));
}

class TimeManTest : public ::testing::Test {
protected:
    ~TimeManTest() override {
        harness.reset();
        FreshClock();
        engine::Resources::SetRootOverride(std::nullopt);
        GameConfig::Forget();
    }
    void Start(int64_t utcNowMs, int64_t offsetSeconds, double step = 1.0 / 60.0) {
        engine::testing::HarnessOptions options;
        options.utcNowMs = utcNowMs;
        options.utcOffsetSeconds = offsetSeconds;
        options.step = step;
        harness.emplace(options);
        FreshClock();
        GameConfig::Forget();
    }
    static void FreshClock() {
        if (TimeMan::HasInstance()) TimeMan::In().Destroy();
    }
    static TimeMan& Clock() { return TimeMan::In(); }
    // Sets the device clock so that the game time (after an Init at offset 0) reads `gameMs`.
    void SetGameNow(int64_t gameMs) { harness->Device().SetUtcNowMs(gameMs - TimeMan::OffsetJs()); }
    // A GameConfig asset with only these members; the rest keep their defaults.
    void UseGameConfig(const std::string& json) {
        const std::filesystem::path root = harness->DataDir() / "assets";
        std::filesystem::create_directories(root);
        std::ofstream(root / "GameConfig.json") << json;
        engine::Resources::SetRootOverride(root);
        GameConfig::Forget();
        GameConfigTimeSettings::Install();
    }

    std::optional<engine::testing::Harness> harness;
};

TEST_F(TimeManTest, WorkedExampleAtUtcPlusNine) {
    Start(kExampleUtcMs, kNineHours);
    Clock().Init();
    EXPECT_EQ(TimeMan::OffsetJs(), 32400000);
    EXPECT_EQ(TimeMan::Offset(), TimeSpan(9, 0, 0));
    EXPECT_EQ(TimeMan::NowJs(), 1709683199400);
    EXPECT_EQ(TimeMan::Now(), DateTime(2024, 3, 5, 23, 59, 59, 400, DateTimeKind::Utc));
    EXPECT_EQ(Clock().GetNextResetTs(TimeMan::Now()), 1709683200000);
    EXPECT_EQ(Clock().GetLeftTimeSec(TimeMan::Now()), 0);
    EXPECT_FALSE(Clock().IsMidnightOver(1709683199400));

    harness->Device().SetUtcNowMs(1709650800000);  // 00:00:00.000 local
    EXPECT_EQ(TimeMan::NowJs(), 1709683200000);
    EXPECT_TRUE(Clock().IsMidnightOver(1709683199400));
    // A stamp taken exactly at the reset looks at the following one.
    EXPECT_FALSE(Clock().IsMidnightOver(1709683200000));
    EXPECT_EQ(Clock().GetNextResetTs(ConvertJsTime::ToDateTime(1709683200000)), 1709769600000);
    // Just after the reset a whole day is left, never 0.
    EXPECT_EQ(Clock().GetLeftTimeSpan(TimeMan::Now()).TotalSeconds(), 86400.0);
    harness->Device().SetUtcNowMs(1709650800001);
    EXPECT_EQ(Clock().GetLeftTimeSpan(TimeMan::Now()).TotalSeconds(), 86399.0);
}

TEST_F(TimeManTest, StampsAroundMidnight) {
    Start(kExampleUtcMs, 0);
    Clock().Init();
    struct Case {
        int64_t beforeTs;
        int64_t nowTs;
        bool over;
    };
    const int64_t lastMs = Stamp(2024, 3, 5, 23, 59, 59, 999);
    const int64_t midnight = Stamp(2024, 3, 6, 0, 0, 0);
    const int64_t nextMidnight = Stamp(2024, 3, 7, 0, 0, 0);
    const Case cases[] = {
        {lastMs, lastMs, false},        {lastMs, midnight, true},
        {midnight, midnight, false},    {midnight, nextMidnight - 1, false},
        {midnight, nextMidnight, true}, {0, midnight, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.beforeTs << " at " << c.nowTs);
        SetGameNow(c.nowTs);
        EXPECT_EQ(Clock().IsMidnightOver(c.beforeTs), c.over);
    }
}

TEST_F(TimeManTest, WeeklyResetFallsAtTheStartOfTheDayAfterTheWeekday) {
    Start(kExampleUtcMs, 0);
    Clock().Init();
    struct Case {
        int64_t weeklyTs;
        int64_t reset;
    };
    const Case cases[] = {
        {Stamp(2024, 3, 6, 10, 0, 0), 1710115200000},         // Wednesday -> Monday 03-11
        {Stamp(2024, 3, 10, 23, 0, 0), 1710115200000},        // Sunday 23:00 -> one hour later
        {Stamp(2024, 3, 10, 0, 0, 0), 1710115200000},         // on the weekday itself, even at 00:00
        {Stamp(2024, 3, 11, 0, 0, 0), 1710720000000},         // at a reset -> seven days later
        {Stamp(2024, 3, 9, 23, 59, 59, 999), 1710115200000},  // Saturday
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ConvertJsTime::ToDateTime(c.weeklyTs).ToString());
        EXPECT_EQ(Clock().GetNextWeeklyResetTs(ConvertJsTime::ToDateTime(c.weeklyTs), DayOfWeek::Sunday),
                  c.reset);
        SetGameNow(c.reset - 1);
        EXPECT_FALSE(Clock().IsWeeklyOver(c.weeklyTs, DayOfWeek::Sunday));
        SetGameNow(c.reset);
        EXPECT_TRUE(Clock().IsWeeklyOver(c.weeklyTs, DayOfWeek::Sunday));
    }
}

TEST(TimeManLeftTest, LeftExpireSecondsTable) {
    struct Case {
        int64_t elapsedMs;
        int32_t left;
    };
    const Case cases[] = {{0, 60}, {59999, 1}, {60000, 0}, {60999, 0}, {61000, -1}, {-500, 60}, {-1500, 61}};
    const int64_t before = 1709683200000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elapsedMs);
        EXPECT_EQ(TimeMan::GetLeftExpireSec(before + c.elapsedMs, before, 60), c.left);
    }
}

TEST_F(TimeManTest, OffsetIsZeroBeforeInitAndFrozenAfterIt) {
    Start(kExampleUtcMs, kNineHours);
    EXPECT_EQ(TimeMan::NowJs(), kExampleUtcMs);
    Clock().Init();
    harness->Device().SetOffsetSeconds(3600);  // the device moves to UTC+1 after start-up
    EXPECT_EQ(TimeMan::NowJs() - harness->Device().UtcNowMs(), 32400000);
    harness->Device().AdvanceMs(5000);
    EXPECT_EQ(TimeMan::NowJs(), 1709683204400);
}

TEST_F(TimeManTest, TestResetTimeIsReadOnlyWhileSwitchedOn) {
    Start(kExampleUtcMs, 0);
    const DateTime morning(2024, 3, 6, 3, 0, 0, DateTimeKind::Utc);
    const DateTime evening(2024, 3, 6, 20, 0, 0, DateTimeKind::Utc);
    Clock().SetTestMidnight(DateTime(1, 1, 1, 5, 30, 0));
    EXPECT_EQ(Clock().GetNextResetTs(morning), Stamp(2024, 3, 7, 0, 0, 0));  // switched off by default

    UseGameConfig(R"({"MidnightResetTime": 1})");
    EXPECT_EQ(Clock().GetNextResetTs(morning), Stamp(2024, 3, 6, 5, 30, 0));
    EXPECT_EQ(Clock().GetNextResetTs(evening), Stamp(2024, 3, 7, 5, 30, 0));
    // Weekly: earlier in the day than the reset time resets on the weekday itself, later on the day after.
    const DateTime sundayMorning(2024, 3, 10, 3, 0, 0, DateTimeKind::Utc);
    const DateTime sundayEvening(2024, 3, 10, 20, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(Clock().GetNextWeeklyResetTs(sundayMorning, DayOfWeek::Sunday), Stamp(2024, 3, 10, 5, 30, 0));
    EXPECT_EQ(Clock().GetNextWeeklyResetTs(sundayEvening, DayOfWeek::Sunday), Stamp(2024, 3, 11, 5, 30, 0));

    // The zero test time gives the 00:00:00 reset.
    Clock().SetTestMidnight(DateTime());
    EXPECT_EQ(Clock().GetNextResetTs(morning), Stamp(2024, 3, 7, 0, 0, 0));
    EXPECT_EQ(Clock().GetNextWeeklyResetTs(sundayMorning, DayOfWeek::Sunday), Stamp(2024, 3, 11, 0, 0, 0));
}

TEST_F(TimeManTest, NoReliableTimeIsAWarning) {
    Start(kExampleUtcMs, 0);
    std::vector<std::string> received;
    Clock().AddTimeUpdateReceive([&](bool ok, uint64_t time) {
        received.push_back((ok ? "ok " : "failed ") + std::to_string(time));
        Clock().OnTimeReceive(ok, time);
    });
    Clock().NotifyTimeReceived(true, 5);
    EXPECT_FALSE(harness->LogLines().Contains("No Reliable Time"));
    Clock().NotifyTimeReceived(false, 0);
    EXPECT_EQ(received, (std::vector<std::string>{"ok 5", "failed 0"}));
    ASSERT_EQ(harness->LogLines().Count(engine::LogLevel::Warning), 1u);
    EXPECT_EQ(harness->LogLines().Lines().back().message, "No Reliable Time ");
}

// The midnight watch, on frames of a quarter second so that polls land on exact milliseconds.
class MidnightWatchTest : public TimeManTest {
protected:
    MidnightWatchTest()
        : listener_([this] { journal.push_back("MidNight@" + std::to_string(TimeMan::NowJs())); }) {}
    ~MidnightWatchTest() override {
        DevelopeCommon::Broadcaster<>::DisableListener(Constant::Event::MIDNIGHT, listener_);
    }
    // Starts at the game time `gameMs` (device at UTC+9) and listens to "MidNight".
    void StartAt(int64_t gameMs) {
        Start(gameMs - kNineHours * 1000, kNineHours, 0.25);
        DevelopeCommon::Broadcaster<>::EnableListener(Constant::Event::MIDNIGHT, listener_);
    }
    std::vector<std::string> journal;

private:
    DevelopeCommon::Call<> listener_;
};

TEST_F(MidnightWatchTest, FiresOnceAfterTheResetCallbacksFirstEvenAtTimeScaleZero) {
    StartAt(Stamp(2024, 3, 5, 23, 59, 58, 500));
    Clock().AddListenMidNight([this] { journal.push_back("first"); });
    Clock().AddListenMidNight([this] { journal.push_back("second"); });
    Clock().Init();
    EXPECT_TRUE(Clock().IsWatching());
    engine::Time::SetScale(0.0f);  // a paused battle
    harness->StepSeconds(10);
    // The poll at 23:59:59.500 sees less than a second left; one second later the day is announced.
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second", "MidNight@1709683200500"}));
}

TEST_F(MidnightWatchTest, APollOnTheWholeSecondStepsOverTheWindow) {
    StartAt(Stamp(2024, 3, 5, 23, 59, 58, 0));
    Clock().Init();
    harness->StepSeconds(10);
    // Polls at 23:59:59.000 (one second left) and 00:00:00.000 (the next day's reset) both miss.
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(Clock().IsWatching());
}

TEST_F(MidnightWatchTest, ASecondInitKeepsOneWatchAndAFailingListenerDoesNotEndIt) {
    StartAt(Stamp(2024, 3, 5, 23, 59, 58, 500));
    Clock().AddListenMidNight([] { throw std::runtime_error("screen gone"); });
    Clock().Init();
    Clock().Init();
    harness->StepSeconds(4);
    EXPECT_TRUE(journal.empty());  // the failing callback came first and ended that send
    EXPECT_EQ(harness->LogLines().Count(engine::LogLevel::Error, "MidNight listener failed: screen gone"),
              1u);
    // The next day is still announced, once.
    SetGameNow(Stamp(2024, 3, 6, 23, 59, 58, 600));
    harness->StepSeconds(4);
    EXPECT_EQ(harness->LogLines().Count(engine::LogLevel::Error, "MidNight listener failed"), 2u);
    EXPECT_TRUE(Clock().IsWatching());
}

}  // namespace
