// StageTimer: the PVP clock on real time: its one-second announcements, the time-over sent once,
// the hurry-up threshold, and stopping. Frames are 1/16 s so every sum is exact.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "battle/world/GTimer.h"
#include "battle/world/StageTimer.h"
#include "data/tables/Constant.h"
#include "engine/core/Object.h"
#include "engine/testing/Harness.h"
#include "foundation/DevelopeCommon/Broadcaster.h"

namespace {

using SecondBus = DevelopeCommon::Broadcaster<int>;
using OverBus = DevelopeCommon::Broadcaster<>;

constexpr double kStep = 1.0 / 16.0;

engine::testing::HarnessOptions WithStep(double step) {
    engine::testing::HarnessOptions options;
    options.step = step;
    return options;
}

class StageTimerTest : public ::testing::Test {
protected:
    explicit StageTimerTest(double step = kStep) : harness(WithStep(step)) {
        SecondBus::EnableListener(Constant::Event::PVP_TIME_ONE_SEC, SecondListener());
        OverBus::EnableListener(Constant::Event::PVP_TIME_OVER, OverListener());
        timer = engine::Object::Create("PvpStage")->AddComponent<StageTimer>();
    }
    ~StageTimerTest() override {
        SecondBus::DisableListener(Constant::Event::PVP_TIME_ONE_SEC, SecondListener());
        OverBus::DisableListener(Constant::Event::PVP_TIME_OVER, OverListener());
    }

    SecondBus::Listener SecondListener() { return SecondBus::Listener(this, &StageTimerTest::OnSecond); }
    OverBus::Listener OverListener() { return OverBus::Listener(this, &StageTimerTest::OnOver); }
    void OnSecond(int left) { seconds.push_back({left, frame}); }
    void OnOver() { overEvents.push_back(frame); }

    void Init(int32_t playTime, int32_t hurryUp) {
        timer->Init(
            playTime, [this] { overCalls.push_back(frame); }, hurryUp,
            [this] { fastCalls.push_back(frame); });
    }
    // Steps one frame at a time, so each record carries the frame it happened in (1 = the first
    // frame after the start).
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            ++frame;
            harness.StepFrames(1);
        }
    }

    struct Second {
        int left;
        int frame;
        bool operator==(const Second&) const = default;
    };

    engine::testing::Harness harness;
    StageTimer* timer = nullptr;
    int frame = 0;
    std::vector<Second> seconds;
    std::vector<int> overEvents, overCalls, fastCalls;
};

TEST_F(StageTimerTest, NinetySecondsAnnounce89AfterOneRealSecondAtAnySpeed) {
    for (SpeedMode mode : {SpeedMode::x0, SpeedMode::x1, SpeedMode::x4}) {
        SCOPED_TRACE(static_cast<int32_t>(mode));
        GTimer::In()->SetMode(mode, true);
        seconds.clear();
        frame = 0;
        Init(90, 0);
        timer->StartTimer();
        EXPECT_FLOAT_EQ(timer->leftTime, 90.0f);
        Step(15);
        EXPECT_TRUE(seconds.empty());
        // The 16th frame spends the first second; the value is taken before that frame's decrease.
        Step(1);
        EXPECT_EQ(seconds, (std::vector<Second>{{89, 16}}));
        EXPECT_FLOAT_EQ(timer->leftTime, 89.0f);
        Step(16);
        EXPECT_EQ(seconds.back(), (Second{88, 32}));
        timer->StopTimer();
    }
}

TEST_F(StageTimerTest, TimeOverIsSentOnceWhenTheTimeDropsBelowZero) {
    Init(3, 0);
    timer->StartTimer();
    Step(48);
    EXPECT_EQ(seconds, (std::vector<Second>{{2, 16}, {1, 32}, {0, 48}}));
    EXPECT_FLOAT_EQ(timer->leftTime, 0.0f);
    EXPECT_TRUE(overEvents.empty()) << "exactly 0 left is not over yet";
    Step(1);
    EXPECT_EQ(overCalls, std::vector<int>{49});
    EXPECT_EQ(overEvents, std::vector<int>{49});
    EXPECT_FLOAT_EQ(timer->leftTime, 0.0f);
    EXPECT_FALSE(timer->IsCounting());
    Step(64);
    EXPECT_EQ(overEvents.size(), 1u);
    EXPECT_EQ(overCalls.size(), 1u);
    EXPECT_EQ(seconds.size(), 3u);
}

TEST_F(StageTimerTest, HurryUpFiresOnceBelowItsThresholdAndNeverAtZero) {
    struct Case {
        int32_t hurryUp;
        std::vector<int> fastAt;  // frames of the fast-mode callback
    };
    const Case cases[] = {
        {0, {}},
        {5, {81}},  // 10 - 81/16 < 5; exactly 5 left (frame 80) is not below
        {20, {1}},  // a threshold above the play time hurries at the first step
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hurryUp);
        StageTimer* fresh = engine::Object::Create("PvpStage")->AddComponent<StageTimer>();
        timer = fresh;
        fastCalls.clear();
        frame = 0;
        Init(10, c.hurryUp);
        timer->StartTimer();
        Step(10 * 16 + 4);
        EXPECT_FALSE(timer->IsCounting());
        EXPECT_EQ(fastCalls, c.fastAt);
        EXPECT_EQ(timer->mode(), c.fastAt.empty() ? StageTimer::Mode::normal : StageTimer::Mode::fast);
        // A restart of the same timer never hurries again.
        timer->StartTimer();
        Step(10 * 16 + 4);
        EXPECT_EQ(fastCalls, c.fastAt);
    }
}

TEST_F(StageTimerTest, StopHaltsTheClockAndFinAlsoForgetsTheCallbacks) {
    Init(2, 1);
    timer->StartTimer();
    Step(8);
    timer->StopTimer();
    EXPECT_FALSE(timer->IsCounting());
    const float left = timer->leftTime;
    Step(64);
    EXPECT_FLOAT_EQ(timer->leftTime, left);
    EXPECT_TRUE(seconds.empty());

    timer->StartTimer();
    EXPECT_FLOAT_EQ(timer->leftTime, 2.0f) << "a restart counts the whole play time again";
    timer->Fin();
    timer->StartTimer();
    Step(64);
    EXPECT_EQ(overEvents.size(), 1u) << "the bus still hears the time-over";
    EXPECT_TRUE(overCalls.empty());
    EXPECT_TRUE(fastCalls.empty());
}

// Frames of 3/32 s do not divide a second: the tick is set back to 1, not topped up, so the
// announcements never come closer than a second of real time (11 frames here), never 10.
class StageTimerLongFrameTest : public StageTimerTest {
protected:
    StageTimerLongFrameTest() : StageTimerTest(3.0 / 32.0) {}
};

TEST_F(StageTimerLongFrameTest, AnnouncementsStayAtLeastASecondApart) {
    Init(90, 0);
    timer->StartTimer();
    Step(11 * 10);
    ASSERT_EQ(seconds.size(), 10u);
    EXPECT_EQ(seconds.front(), (Second{89, 11}));
    for (size_t i = 1; i < seconds.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seconds[i].frame - seconds[i - 1].frame, 11);
    }
}

}  // namespace
