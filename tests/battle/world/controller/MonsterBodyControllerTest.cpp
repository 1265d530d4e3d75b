// The monster body: the knock-back spread over its steps at both frame rates, its replacement and
// its end, the one-frame collision switch and the hit look-ups.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "ControllerTestKit.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"

namespace controllertest {
namespace {

struct KnockbackCase {
    const char* name;
    double fps;
    float power;
    float duration;
    int steps;
    friend void PrintTo(const KnockbackCase& c, std::ostream* os) { *os << c.name; }
};

// The horizontal force and the position after each frame, from the frame that starts the
// knock-back until the one in which it ends.
struct Track {
    std::vector<float> forces;
    std::vector<float> xs;
};
Track Record(engine::testing::Harness& h, MonsterRig& rig, int maxFrames) {
    Track track;
    for (int i = 0; i < maxFrames; ++i) {
        h.StepFrames(1);
        track.forces.push_back(rig.body->Velocity().x);
        track.xs.push_back(rig.Feet().x);
        if (!rig.body->knockbackCo.IsRunning()) break;
    }
    return track;
}

class KnockbackTest : public ::testing::TestWithParam<KnockbackCase> {};

TEST_P(KnockbackTest, FirstHalfOfTheStepsPushesHarderThanTheSecond) {
    const KnockbackCase& c = GetParam();
    engine::testing::HarnessOptions options;
    options.step = 1.0 / c.fps;
    engine::testing::Harness h(options);
    BuildLayout();
    MonsterRig rig = MakeMonster("goblin", {0, FloorY(0)});
    h.StepFrames(2);
    ASSERT_TRUE(rig.body->State().grounded);
    const float startX = rig.Feet().x;

    rig.body->SetHorizontalForce(5.0f);  // whatever moved it before is dropped
    rig.CallInUpdate([&] { rig.body->KnockbackSmooth(c.power, c.duration, c.steps); });
    const float strong = c.power / static_cast<float>(c.steps) * 1.1f;
    const float weak = c.power / static_cast<float>(c.steps) * 0.9f;

    const int framesPerStep = static_cast<int>(std::lround(c.fps * c.duration / c.steps));
    const size_t pushFrames = static_cast<size_t>(c.steps * framesPerStep);
    const Track track = Record(h, rig, 10 * static_cast<int>(pushFrames));
    ASSERT_FALSE(rig.body->knockbackCo.IsRunning());
    // The steps last their share of the duration each; the routine ends in the frame after, and
    // the last force holds (the state that asked for the knock-back ends it).
    ASSERT_EQ(track.forces.size(), pushFrames + 1);
    const size_t strongFrames = static_cast<size_t>(c.steps / 2 * framesPerStep);
    for (size_t i = 0; i < track.forces.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        EXPECT_FLOAT_EQ(track.forces[i], i < strongFrames ? strong : weak);
    }
    // Over the duration it moves by the sum of the steps' forces times their durations.
    const float step = c.duration / static_cast<float>(c.steps);
    const float expected =
        (strong * static_cast<float>(c.steps / 2) + weak * static_cast<float>(c.steps - c.steps / 2)) * step;
    EXPECT_NEAR(track.xs[pushFrames - 1] - startX, expected, 1e-4f);
    EXPECT_FLOAT_EQ(rig.Feet().y, FloorY(0));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rates, KnockbackTest, ::testing::ValuesIn(std::vector<KnockbackCase>{
    {"Power6At30Fps", 30.0, 6.0f, 1.0f, 30},
    {"Power6At60Fps", 60.0, 6.0f, 1.0f, 30},
    {"LeftwardsAt60Fps", 60.0, -6.0f, 1.0f, 30},
    {"HalfASecondAt30Fps", 30.0, 9.0f, 0.5f, 15},
    {"OddStepCountKeepsTheLongerHalfWeak", 30.0, 5.0f, 5.0f / 30.0f, 5},
}), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(MonsterBodyController, ThePowerSixExampleGivesPointTwoTwoThenPointOneEight) {
    engine::testing::HarnessOptions options;
    options.step = 1.0 / 30.0;
    engine::testing::Harness h(options);
    MonsterRig rig = MakeMonster("goblin", {0, 0});
    rig.body->SetGravityActive(false);
    rig.CallInUpdate([&] { rig.body->KnockbackSmooth(6.0f, 1.0f, 30); });
    h.StepFrames(15);
    EXPECT_NEAR(rig.body->Velocity().x, 0.22f, 1e-6f);
    h.StepFrames(1);
    EXPECT_NEAR(rig.body->Velocity().x, 0.18f, 1e-6f);
}

TEST(MonsterBodyController, ANewKnockbackReplacesTheRunningOneAndStopEndsIt) {
    engine::testing::Harness h;
    MonsterRig rig = MakeMonster("goblin", {0, 0});
    rig.body->SetGravityActive(false);
    rig.body->KnockbackSmooth(6.0f, 1.0f, 30);
    const engine::Routine first = rig.body->knockbackCo;
    h.StepFrames(10);
    rig.body->KnockbackSmooth(-3.0f, 1.0f, 30);
    EXPECT_TRUE(first.IsStopped());
    EXPECT_FLOAT_EQ(rig.body->Velocity().x, -3.0f / 30.0f * 1.1f);
    // The old routine never writes again.
    h.StepFrames(40);
    EXPECT_FLOAT_EQ(rig.body->Velocity().x, -3.0f / 30.0f * 0.9f);

    rig.body->StopKnockBack();
    EXPECT_FALSE(rig.body->knockbackCo);
    rig.body->SetHorizontalForce(0.0f);
    h.StepFrames(40);
    EXPECT_FLOAT_EQ(rig.body->Velocity().x, 0.0f);
    // No steps at all: nothing is pushed and nothing divides by zero.
    rig.body->KnockbackSmooth(6.0f, 1.0f, 0);
    EXPECT_FLOAT_EQ(rig.body->Velocity().x, 0.0f);
    EXPECT_FALSE(rig.body->knockbackCo.IsRunning());
}

TEST(MonsterBodyController, KnockbackStandsStillAtGameSpeedZero) {
    engine::testing::Harness h;
    MonsterRig rig = MakeMonster("goblin", {0, 0});
    rig.body->SetGravityActive(false);
    rig.body->KnockbackSmooth(6.0f, 1.0f, 30);
    engine::Time::SetScale(0.0f);
    h.StepFrames(120);
    EXPECT_TRUE(rig.body->knockbackCo.IsRunning());
    EXPECT_FLOAT_EQ(rig.Feet().x, 0.0f);
    engine::Time::SetScale(1.0f);
    h.StepFrames(62);
    EXPECT_FALSE(rig.body->knockbackCo.IsRunning());
}

TEST(MonsterBodyController, CollisionsAreOffForTheRestOfTheFrameOnly) {
    engine::testing::Harness h;
    BuildLayout();
    MonsterRig rig = MakeMonster("goblin", {0, FloorY(0)});
    h.StepFrames(2);
    rig.body->StartRoutine(rig.body->DisableCollisionsNextFrame());
    EXPECT_FALSE(rig.body->CollisionsActive());
    h.StepFrames(1);
    EXPECT_TRUE(rig.body->CollisionsActive());
    // One frame of free fall through the floor at most; it is back on it.
    h.StepFrames(30);
    EXPECT_TRUE(rig.body->State().grounded);
}

TEST(MonsterBodyController, HitLookUpsServeTheirSideAndIgnoreCollidersHits) {
    engine::testing::Harness h;
    BuildLayout();
    MonsterRig rig = MakeMonster("goblin", {kRightEdge - 0.5f, FloorY(0)});
    rig.movement->SetMove();
    h.StepFrames(30);
    ASSERT_TRUE(rig.body->State().collidingRight);
    using Dir = MonsterBodyController::RaycastDirection;
    EXPECT_EQ(rig.body->GetHittedAll(Dir::down), &rig.body->BelowHits());
    EXPECT_FALSE(rig.body->GetHittedAll(Dir::down)->empty());
    EXPECT_EQ(rig.body->GetHittedAll(Dir::up), &rig.body->AboveHits());
    EXPECT_EQ(rig.body->GetHittedAll(Dir::left), &rig.body->SideHits());
    EXPECT_EQ(rig.body->GetHittedAll(Dir::right), &rig.body->SideHits());
    EXPECT_FALSE(rig.body->SideHits().empty());
    EXPECT_EQ(rig.body->GetHittedAll(static_cast<Dir>(7)), nullptr);
    // Pressed against the wall, the monster body does not bounce.
    EXPECT_GE(rig.body->Velocity().x, 0.0f);
    EXPECT_NEAR(rig.Feet().x, kRightEdge - kBodySize.x * 0.5f, 0.03f);

    rig.body->SetExternalForce({0.5f, 0.0f});
    EXPECT_EQ(rig.body->GetExternalForce(), glm::vec2(0.5f, 0.0f));
}

}  // namespace
}  // namespace controllertest
