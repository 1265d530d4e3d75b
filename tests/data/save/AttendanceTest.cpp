// The seven-day attendance over the game clock: one reward a day and a new cycle after the
// seventh.
#include <gtest/gtest.h>

#include <cstdint>

#include "data/save/Attendance.h"
#include "data/save/SaveTestFixture.h"

namespace {

using savetest::SaveTest;
using UserData::Attendance;

constexpr int64_t kDayMs = 24LL * 60 * 60 * 1000;

class AttendanceTest : public SaveTest {
protected:
    void NextDay() { harness.Device().AdvanceMs(kDayMs); }
};

TEST_F(AttendanceTest, OneRewardADay) {
    Attendance attendance;
    EXPECT_TRUE(attendance.IsReceivable());  // a new player takes reward 0 at once
    EXPECT_EQ(attendance.GetCurrentRewardIndex(), 0);
    attendance.ReceiveReward();
    EXPECT_FALSE(attendance.IsReceivable());
    harness.Device().AdvanceMs(kDayMs / 2);  // 15:00, still the same day
    EXPECT_FALSE(attendance.IsReceivable());
    NextDay();
    EXPECT_TRUE(attendance.IsReceivable());
    EXPECT_EQ(attendance.GetCurrentRewardIndex(), 1);
}

TEST_F(AttendanceTest, AfterTheSeventhRewardTheNextDayStartsANewCycle) {
    Attendance attendance;
    for (int day = 0; day < 7; ++day) {
        attendance.MidnightCheck();
        ASSERT_EQ(attendance.GetCurrentRewardIndex(), day);
        attendance.ReceiveReward();
        NextDay();
    }
    EXPECT_EQ(attendance.day, 7);
    EXPECT_TRUE(attendance.IsMaxStamp());
    harness.Device().SetUtcNowMs(harness.Device().UtcNowMs() - kDayMs);  // the day of the seventh reward
    attendance.MidnightCheck();
    EXPECT_EQ(attendance.day, 7);
    NextDay();
    attendance.MidnightCheck();
    EXPECT_EQ(attendance.GetCurrentRewardIndex(), 0);
    EXPECT_FALSE(attendance.IsMaxStamp());
}

}  // namespace
