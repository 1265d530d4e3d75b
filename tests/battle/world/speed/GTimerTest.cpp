// GTimer: the time scale of each speed step, the speed button's wrap under the release cap, and
// which changes are announced.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "battle/world/GTimer.h"
#include "data/tables/Constant.h"
#include "data/tables/GameConfig.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"
#include "foundation/DevelopeCommon/Broadcaster.h"

namespace {

using SpeedBus = DevelopeCommon::Broadcaster<SpeedMode>;

// The constructor body runs after harness and announced are built, and the destructor body runs
// before they are destroyed, so the bus holds this object as a listener only while both members
// exist.
class GTimerTest : public ::testing::Test {
protected:
    GTimerTest() { SpeedBus::EnableListener(Constant::Event::ChangeSpeed, Listener()); }
    ~GTimerTest() override {
        SpeedBus::DisableListener(Constant::Event::ChangeSpeed, Listener());
    }

    // Builds a fresh listener from the same object and method on each call, so the destructor can
    // name the registration the constructor made without storing it.
    SpeedBus::Listener Listener() { return SpeedBus::Listener(this, &GTimerTest::OnChangeSpeed); }
    void OnChangeSpeed(SpeedMode mode) { announced.push_back(mode); }
    static GTimer& Timer() { return *GTimer::In(); }
    // The speed button's highest step, as the settings asset would give it.
    static void SetReleaseCap(SpeedMode cap) {
        // The cap is written into the shared config object that the speed button reads. A failed
        // ASSERT here leaves only this helper, and the calling test goes on.
        GameConfig* config = GameConfig::In();
        ASSERT_NE(config, nullptr) << "the shipped GameConfig asset";
        config->MAX_SPEED_RELEASE = cap;
    }

    engine::testing::Harness harness;
    std::vector<SpeedMode> announced;
};

TEST_F(GTimerTest, EachStepSetsItsTimeScaleAndTheFrameTimeFollows) {
    struct Case {
        SpeedMode mode;
        float scale;
    };
    // The last two rows cast numbers outside the steps listed above them; both are expected to run
    // at normal speed.
    const Case cases[] = {
        {SpeedMode::x0, 0.0f},
        {SpeedMode::x1, 1.0f},
        {SpeedMode::x2, 1.5f},
        {SpeedMode::x3, 2.0f},
        {SpeedMode::x4, 3.0f},
        {static_cast<SpeedMode>(7), 1.0f},
        {static_cast<SpeedMode>(-1), 1.0f},
    };
    EXPECT_EQ(Timer().GetMode(), SpeedMode::x1);
    EXPECT_FLOAT_EQ(Timer().GetSpeed(), 1.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int32_t>(c.mode));
        Timer().SetMode(c.mode, true);
        EXPECT_FLOAT_EQ(GTimer::speed, c.scale);
        EXPECT_FLOAT_EQ(engine::Time::Scale(), c.scale);
        // The scale changes at once, but the frame time is read after a frame has run: at x2 it is
        // 1.5 / 60 = 0.025 s, while the unscaled delta stays 1 / 60.
        harness.StepFrames(1);
        EXPECT_FLOAT_EQ(GTimer::dt(), c.scale / 60.0f);
        EXPECT_FLOAT_EQ(engine::Time::UnscaledDelta(), 1.0f / 60.0f);
    }
}

TEST_F(GTimerTest, TheCurrentStepAgainIsIgnoredUnlessForced) {
    Timer().SetMode(SpeedMode::x2, false);
    EXPECT_EQ(announced, std::vector<SpeedMode>{SpeedMode::x2});
    EXPECT_EQ(Timer().beforeMode, SpeedMode::x1);

    Timer().SetMode(SpeedMode::x2, false);
    EXPECT_EQ(announced.size(), 1u) << "nothing is sent for the step already taken";
    // An ignored call must leave the previous step alone too, or going back would lose x1.
    EXPECT_EQ(Timer().beforeMode, SpeedMode::x1);

    Timer().SetMode(SpeedMode::x2, true);
    EXPECT_EQ(announced, (std::vector<SpeedMode>{SpeedMode::x2, SpeedMode::x2}));
    EXPECT_EQ(Timer().beforeMode, SpeedMode::x2)
        << "a forced repeat records the step as the previous one too";
    EXPECT_FLOAT_EQ(engine::Time::Scale(), 1.5f);
}

TEST_F(GTimerTest, SetBeforeModeGoesBackOneChange) {
    Timer().SetMode(SpeedMode::x0, false);  // the pause popup
    // The change to x0 recorded x1 as the previous step, so this returns there and is announced
    // like an ordinary change.
    Timer().SetBeforeMode();
    EXPECT_EQ(Timer().GetMode(), SpeedMode::x1);
    EXPECT_FLOAT_EQ(engine::Time::Scale(), 1.0f);
    EXPECT_EQ(announced, (std::vector<SpeedMode>{SpeedMode::x0, SpeedMode::x1}));
}

TEST_F(GTimerTest, SpeedUpWrapsToX1PastTheReleaseCap) {
    struct Case {
        SpeedMode cap;
        SpeedMode from;
        std::vector<SpeedMode> presses;  // the step after each press
    };
    // With cap x2, a press at x2 would reach x3, past the cap, so it lands on x1; x4 already lies
    // past the cap and wraps the same way.
    const Case cases[] = {
        {SpeedMode::x2, SpeedMode::x1, {SpeedMode::x2, SpeedMode::x1, SpeedMode::x2}},
        {SpeedMode::x2, SpeedMode::x4, {SpeedMode::x1}},  // x4 reached by forcing
        {SpeedMode::x2, SpeedMode::x0, {SpeedMode::x1}},
        {SpeedMode::x4, SpeedMode::x1, {SpeedMode::x2, SpeedMode::x3, SpeedMode::x4, SpeedMode::x1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int32_t>(c.cap) * 10 + static_cast<int32_t>(c.from));
        SetReleaseCap(c.cap);
        // Forced because a row can start on the step the last one ended on, as the fourth does
        // with x1.
        Timer().SetMode(c.from, true);
        for (SpeedMode expected : c.presses) {
            Timer().SpeedUp();
            EXPECT_EQ(Timer().GetMode(), expected);
            EXPECT_FLOAT_EQ(engine::Time::Scale(), GTimer::TimeScaleOf(expected));
        }
    }
}

TEST_F(GTimerTest, AtCapX1ThePressStaysAndAnnouncesNothing) {
    SetReleaseCap(SpeedMode::x1);
    // The wrap leads from x1 to x1, the step already taken, so the unforced change is ignored.
    Timer().SpeedUp();
    EXPECT_EQ(Timer().GetMode(), SpeedMode::x1);
    EXPECT_TRUE(announced.empty());
}

}  // namespace
