// Alarms on the game clock: the once-a-second check, past alarms, ids within one millisecond,
// midnight alarms at the day boundary, removal, a restart, and callbacks that throw.
#include "foundation/AlarmMan.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/testing/Harness.h"
#include "foundation/TimeMan.h"

namespace {

class AlarmManTest : public ::testing::Test {
protected:
    AlarmManTest() : alarms(*AlarmMan::In()) {}

    // Moves the device clock so that the game clock reads `gameMs` now.
    void SetGameNow(int64_t gameMs) { harness.Device().SetUtcNowMs(gameMs - TimeMan::OffsetJs()); }
    AlarmMan::Callback Record(const std::string& name) {
        return AlarmMan::Callback([this, name] { fired.push_back(name); });
    }

    engine::testing::Harness harness;
    AlarmMan& alarms;
    std::vector<std::string> fired;
};

TEST_F(AlarmManTest, AlarmsFireAtTheFirstCheckAtOrAfterTheirTimeAndAPastOneAtTheNextCheck) {
    alarms.Regist(TimeMan::NowJs() - 5000, Record("past"));
    harness.StepSeconds(2.0);
    EXPECT_TRUE(fired.empty()) << "dormant until Init";

    alarms.Init();
    EXPECT_TRUE(alarms.IsChecking());
    alarms.Regist(TimeMan::NowJs() + 1500, Record("soon"));
    harness.StepSeconds(0.9);
    EXPECT_TRUE(fired.empty());
    harness.StepSeconds(0.2);
    EXPECT_EQ(fired, (std::vector<std::string>{"past"}));
    harness.StepSeconds(1.0);
    EXPECT_EQ(fired, (std::vector<std::string>{"past", "soon"}));
    EXPECT_TRUE(alarms.Alarms().Empty());
}

TEST_F(AlarmManTest, IdsOfOneMillisecondDifferByOneAndARestartPassesOverPendingIds) {
    alarms.Init();
    const int64_t now = TimeMan::NowJs();
    const std::string first = alarms.Regist(now + 60000, nullptr);
    const std::string second = alarms.Regist(now + 60000, nullptr);
    EXPECT_EQ(first, std::to_string(now));
    EXPECT_EQ(second, std::to_string(now + 1));
    EXPECT_EQ(AlarmMan::Alarm::InvokeId(5), std::to_string(now + 5));

    // A restart in the same millisecond resets the counter; the ids still pending are not reused.
    alarms.Init();
    EXPECT_EQ(alarms.Regist(now + 60000, nullptr), std::to_string(now + 2));
    EXPECT_EQ(alarms.Alarms().Count(), 3u) << "a restart keeps the pending alarms";
}

TEST_F(AlarmManTest, MidnightAlarmsWaitForTheNextDayBoundary) {
    const int64_t day = 1709683200000;  // 2024-03-06 00:00:00.000 on the game clock
    struct Case {
        int64_t stamp;
        int64_t expected;
    };
    const std::vector<Case> cases{
        {day + 86'399'999, day + 86'400'000},  // 23:59:59.999: one millisecond later
        {day, day + 86'400'000},               // 00:00:00.000: the following midnight
        {day + 43'200'000, day + 86'400'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stamp);
        const std::string id = alarms.RegistMidnight(c.stamp, nullptr);
        EXPECT_EQ(alarms.Alarms().At(id).ts, c.expected);
        alarms.Unregister(id);
    }

    SetGameNow(day + 86'398'500);  // 23:59:58.5
    alarms.Init();
    alarms.RegistMidnight(day + 86'399'999, Record("midnight"));
    harness.StepSeconds(1.0);  // the check at 23:59:59.5
    EXPECT_TRUE(fired.empty());
    harness.StepSeconds(1.0);  // the check at 00:00:00.5
    EXPECT_EQ(fired, (std::vector<std::string>{"midnight"}));
}

TEST_F(AlarmManTest,
       UnregisterIgnoresFiredAndUnknownIdsAndAThrowingCallbackFiresOnceWithoutStoppingTheCheck) {
    alarms.Init();
    const std::string done = alarms.Regist(TimeMan::NowJs(), Record("done"));
    const std::string later = alarms.Regist(TimeMan::NowJs() + 600000, Record("later"));
    int thrown = 0;
    alarms.Regist(TimeMan::NowJs(), AlarmMan::Callback([&] {
                      ++thrown;
                      throw std::runtime_error("alarm failed");
                  }));
    harness.StepSeconds(3.5);
    EXPECT_EQ(thrown, 1);
    EXPECT_TRUE(harness.LogLines().Contains("failed: alarm failed"));
    // The check goes on after a failure.
    alarms.Regist(TimeMan::NowJs(), Record("after"));
    harness.StepSeconds(1.1);
    EXPECT_EQ(fired, (std::vector<std::string>{"done", "after"}));
    alarms.Unregister(done);
    alarms.Unregister("no such id");
    EXPECT_EQ(alarms.Alarms().Keys(), (std::vector<std::string>{later}));
    alarms.Unregister(later);
    EXPECT_TRUE(alarms.Alarms().Empty());
}

}  // namespace
