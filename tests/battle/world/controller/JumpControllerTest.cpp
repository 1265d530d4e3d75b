// A monster's jumps: the forces and timing of the smooth jump up and of the drop, the spring, what
// the kit refuses, and whole jumps between the layout's floors at 30 and 60 frames per second.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ControllerTestKit.h"
#include "engine/testing/Harness.h"

namespace controllertest {
namespace {

// Drives a monster's jump controller inside a stepped test world and reads the outcome from its
// body: velocity, movement state, grounding and feet position. The tests build the harness first,
// then the layout, then the monsters that stand on it. Checks made straight after a direct call
// see what the jump sets at once; calls handed to CallInUpdate are followed over the stepped
// frames. FloorY(1) lies below FloorY(0), so a jump up starts on floor 1 and a drop starts on
// floor 0.
engine::testing::HarnessOptions AtFps(double fps) {
    engine::testing::HarnessOptions options;
    // The step is one frame in seconds, 1/30 or 1/60 here, so a time in seconds times fps gives
    // the frame count the tests wait for.
    options.step = 1.0 / fps;
    return options;
}

// A monster standing on the ground floor of the layout.
MonsterRig Standing(engine::testing::Harness& h, const std::string& name = "goblin", float x = 0.0f) {
    MonsterRig rig = MakeMonster(name, {x, FloorY(0)});
    h.StepFrames(2);
    // A non-fatal check, because gtest's ASSERT macros return without a value and so do not
    // compile in a function that returns a rig.
    EXPECT_TRUE(rig.body->State().grounded);
    return rig;
}

// The parameter is the frame rate. Expected times are held in seconds and turned into frames
// inside the tests, so one set of numbers serves both rates.
class JumpAtFps : public ::testing::TestWithParam<double> {};

// Without gravity the pushes add up as they come: each after its wait, in seconds of game time.
TEST_P(JumpAtFps, SmoothJumpUpPushesFourTimesOverHalfASecond) {
    const double fps = GetParam();
    engine::testing::Harness h(AtFps(fps));
    BuildLayout();
    for (int dir : {1, -1}) {
        SCOPED_TRACE(dir > 0 ? "rightwards" : "leftwards");
        MonsterRig rig = Standing(h, "goblin", 3.0f * static_cast<float>(dir));
        rig.body->Settings().gravity = 0.0f;
        // A leftover sideways force for the jump to clear. Without it the zero velocity checked in
        // frame 0 would prove nothing.
        rig.body->SetHorizontalForce(2.0f);
        rig.CallInUpdate([&] { rig.jump->JumpUpSmooth(dir); });

        struct Change {
            int frame;
            glm::vec2 force;
        };
        // Holds just the frames in which the velocity changed, so a missing, split or extra push
        // shows up as a wrong count.
        std::vector<Change> changes;
        glm::vec2 last = rig.body->Velocity();
        // One full second, twice the time of the last push, so that a fifth push would be noticed.
        for (int frame = 0; frame < static_cast<int>(fps); ++frame) {
            h.StepFrames(1);
            if (frame == 0) {
                // Nothing upwards yet, and the old sideways motion is gone.
                EXPECT_TRUE(rig.body->Movement().Is(engine::MovementState::Jumping));
                EXPECT_TRUE(rig.jump->Flags().jumping);
                EXPECT_TRUE(rig.jump->Flags().canStop);
                // The jump is spent as soon as it starts, before the first push has come.
                EXPECT_EQ(rig.jump->JumpsLeft(), 0);
                EXPECT_EQ(rig.body->Velocity(), glm::vec2(0.0f));
                last = rig.body->Velocity();
            }
            // An exact comparison works because gravity is off: between two pushes the velocity
            // must not move at all.
            if (rig.body->Velocity() != last) {
                last = rig.body->Velocity();
                changes.push_back({frame, last});
            }
        }
        const float side = static_cast<float>(dir);
        // Running totals, not single pushes: upwards 14, then 2.5, 1.5 and 1 more make 19.
        // Sideways it stays at 0.5 until the last push brings it to 4, with the sign of the
        // direction.
        const std::vector<glm::vec2> expected = {
            {0.5f * side, 14.0f}, {0.5f * side, 16.5f}, {0.5f * side, 18.0f}, {4.0f * side, 19.0f}};
        // Frame 0 is the frame of the call, so at 30 fps the pushes fall in frames 3, 6, 9 and 15,
        // and at 60 fps in 6, 12, 18 and 30. The product is rounded below because a cast alone
        // could lose a frame to floating point error.
        const std::vector<double> at = {0.1, 0.2, 0.3, 0.5};  // seconds after the call
        // Fatal, since the loop below indexes changes by the expected count.
        ASSERT_EQ(changes.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE("push " + std::to_string(i));
            EXPECT_NEAR(changes[i].force.x, expected[i].x, 1e-5f);
            EXPECT_NEAR(changes[i].force.y, expected[i].y, 1e-5f);
            EXPECT_EQ(changes[i].frame, static_cast<int>(std::lround(at[i] * fps)));
        }
        EXPECT_TRUE(rig.jump->jumpCo.IsCompleted());
        // Both directions run in one world, so the first monster is removed before the second is
        // made.
        engine::Object::Destroy(rig.object);
        h.StepFrames(1);
    }
}

TEST_P(JumpAtFps, SmoothJumpUpLandsOnTheFloorAbove) {
    const double fps = GetParam();
    engine::testing::Harness h(AtFps(fps));
    BuildLayout();
    // Starts one floor down instead of using Standing, which places its monster on floor 0, the
    // floor this jump has to reach from below.
    MonsterRig rig = MakeMonster("goblin", {0.0f, FloorY(1)});
    h.StepFrames(2);
    ASSERT_TRUE(rig.body->State().grounded);
    rig.CallInUpdate([&] { rig.jump->JumpUpSmooth(1); });
    h.StepFrames(1);
    // Remembers the landing, since justGrounded marks the moment of touching down and not the
    // standing that follows.
    bool landed = false;
    // The limit is three seconds of frames, 90 or 180, so a monster that never lands fails the
    // test instead of hanging it.
    ASSERT_TRUE(h.StepUntil(static_cast<int>(3 * fps), [&] {
        landed = landed || rig.body->State().justGrounded;
        return landed;
    }));
    EXPECT_NEAR(rig.Feet().y, FloorY(0), 1e-4f);
    EXPECT_GT(rig.Feet().x, 0.5f);  // it drifted the way it was told
    EXPECT_TRUE(rig.body->Movement().Is(engine::MovementState::Idle));
    EXPECT_EQ(rig.jump->JumpsLeft(), rig.jump->NumberOfJumps());
}

TEST_P(JumpAtFps, JumpDownDropsThroughOneFloorOnly) {
    const double fps = GetParam();
    engine::testing::Harness h(AtFps(fps));
    BuildLayout();
    MonsterRig rig = Standing(h);
    // Pushes right while the drop goes left; ending beyond -2 shows that the old force did not
    // carry on.
    rig.body->SetHorizontalForce(3.0f);
    rig.CallInUpdate([&] { rig.jump->JumpDown(-1); });
    h.StepFrames(1);
    EXPECT_TRUE(rig.jump->jumpdownOnewayCo.IsRunning());
    EXPECT_TRUE(rig.body->IsPassingThrough());
    ASSERT_TRUE(h.StepUntil(static_cast<int>(3 * fps), [&] { return rig.body->State().justGrounded; }));
    EXPECT_NEAR(rig.Feet().y, FloorY(1), 1e-4f);
    EXPECT_LT(rig.Feet().x, -2.0f);
    // The pass-through ends with its second; the floor under it holds.
    h.StepFrames(static_cast<int>(fps));
    // A whole second has been stepped since the landing, and the pass-through began before it, so
    // its time is over however long the fall took.
    EXPECT_FALSE(rig.jump->jumpdownOnewayCo.IsRunning());
    EXPECT_FALSE(rig.body->IsPassingThrough());
    EXPECT_NEAR(rig.Feet().y, FloorY(1), 1e-4f);
}

// The rate is cast to a whole number because gtest allows no dot in a test name: 30.0 becomes
// "30Fps".
INSTANTIATE_TEST_SUITE_P(Rates, JumpAtFps, ::testing::Values(30.0, 60.0), [](const auto& info) {
    return std::to_string(static_cast<int>(info.param)) + "Fps";
});

TEST(JumpController, JumpDownSetsItsForcesAndTheOneSecondPassThrough) {
    engine::testing::Harness h;
    BuildLayout();
    MonsterRig rig = Standing(h);
    // A current speed unlike the walk speed, so that the reset by the drop can be seen.
    rig.movement->SetMovementSpeed(9.0f);
    rig.body->SetHorizontalForce(2.0f);
    // Called directly and checked before a frame is stepped, so gravity has not yet reduced the 8
    // and the second has not begun to run down.
    rig.jump->JumpDown(1);
    EXPECT_EQ(rig.body->Velocity(), glm::vec2(4.0f, 8.0f));
    EXPECT_FLOAT_EQ(rig.jump->OneWayPassDuration(), 1.0f);
    EXPECT_FLOAT_EQ(rig.body->PassThroughTimeLeft(), 1.0f);
    EXPECT_TRUE(rig.body->Movement().Is(engine::MovementState::Jumping));
    EXPECT_FLOAT_EQ(rig.movement->MovementSpeed(), rig.movement->WalkSpeed());
}

TEST(JumpController, JumpDownOffAOneWayFloorHopsButPassesNothing) {
    engine::testing::Harness h;
    BuildLayout(kPlatformLayer);  // solid floors
    MonsterRig rig = Standing(h);
    rig.jump->JumpDown(1);
    EXPECT_EQ(rig.body->Velocity(), glm::vec2(4.0f, 8.0f));
    EXPECT_FALSE(rig.body->IsPassingThrough());
    // The handle is empty, which says more than not running: the pass-through routine was never
    // started.
    EXPECT_FALSE(rig.jump->jumpdownOnewayCo);
    EXPECT_FALSE(rig.body->Movement().Is(engine::MovementState::Jumping));
    // Lets the hop leave the floor first; grounded may still be true from standing and would end
    // the wait at once.
    h.StepFrames(1);
    ASSERT_TRUE(h.StepUntil(120, [&] { return rig.body->State().grounded; }));
    EXPECT_NEAR(rig.Feet().y, FloorY(0), 1e-4f);
    // DownOneWayPlatForm is the drop alone: off a one-way floor it is refused too.
    EXPECT_FALSE(rig.jump->JumpDownFromOneWayPlatform());
}

TEST(JumpController, DownOneWayPlatFormDropsWithoutAHop) {
    engine::testing::Harness h;
    BuildLayout();
    MonsterRig rig = Standing(h);
    rig.jump->DownOneWayPlatForm();
    // No force at all is set: gravity alone carries it down while the floor lets it pass.
    EXPECT_EQ(rig.body->Velocity(), glm::vec2(0.0f));
    EXPECT_TRUE(rig.body->IsPassingThrough());
    ASSERT_TRUE(h.StepUntil(120, [&] { return rig.body->State().justGrounded; }));
    EXPECT_NEAR(rig.Feet().y, FloorY(1), 1e-4f);
}

TEST(JumpController, SpringGoesStraightUpWithItsPower) {
    engine::testing::Harness h;
    BuildLayout();
    MonsterRig rig = Standing(h);
    // Two counters tell a ground jump from one in the air: the spring must raise the first event
    // and not the second.
    int starts = 0;
    int airJumps = 0;
    rig.jump->onJumpStart.Add([&] { ++starts; });
    rig.jump->onAirJump.Add([&] { ++airJumps; });
    rig.body->SetHorizontalForce(3.0f);
    rig.jump->JumpSpring(17.0f);
    EXPECT_EQ(rig.body->Velocity(), glm::vec2(0.0f, 17.0f));
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(airJumps, 0);
    EXPECT_FALSE(rig.jump->Flags().doubleJumping);
    EXPECT_EQ(rig.jump->JumpsLeft(), 0);
    EXPECT_TRUE(rig.body->Movement().Is(engine::MovementState::Jumping));
    h.StepFrames(1);
    EXPECT_TRUE(rig.body->State().jumpedThisStep);
    // Up one floor spacing and more, then down again onto a floor.
    float peak = rig.Feet().y;
    // The peak is collected inside the condition, which sees the monster after the steps, as the
    // highest point cannot be read once it has landed.
    ASSERT_TRUE(h.StepUntil(240, [&] {
        peak = std::max(peak, rig.Feet().y);
        return rig.body->State().justGrounded;
    }));
    EXPECT_GT(peak - FloorY(0), 4.0f);
    EXPECT_FLOAT_EQ(rig.Feet().x, 0.0f);
}

TEST(JumpController, RefusedJumpsChangeNothing) {
    engine::testing::Harness h;
    BuildLayout();
    struct Case {
        const char* name;
        // Puts a standing monster into the condition that should make it refuse to jump.
        std::function<void(MonsterRig&)> block;
    };
    const std::vector<Case> cases = {
        {"stunned", [](MonsterRig& r) { r.body->Condition().ChangeState(engine::ConditionState::Stunned); }},
        {"forbidden", [](MonsterRig& r) { r.jump->SetPermitted(false); }},
        {"no jumps left in the air",
         [](MonsterRig& r) {
             // Both halves are needed: without a jump left but on the ground, or in the air with a
             // jump left, the refusal would not be the one this case is about.
             r.jump->SetJumpsLeft(0);
             r.object->Tf().Translate(glm::vec3(0.0f, 2.0f, 0.0f));
         }},
    };
    // The monsters stay in the world after their case, so they stand 2 apart, at -4, -2 and 0; the
    // flyer goes to 4.
    float x = -4.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MonsterRig rig = Standing(h, c.name, x);
        x += 2.0f;
        c.block(rig);
        h.StepFrames(10);  // past the coyote time when in the air
        // Taken after the wait because the lifted monster is falling by then, so "unchanged" does
        // not mean zero.
        const glm::vec2 before = rig.body->Velocity();
        const engine::MovementState state = rig.body->Movement().Current();
        rig.jump->JumpSpring(17.0f);
        rig.jump->JumpUpSmooth(1);
        EXPECT_EQ(rig.body->Velocity(), before);
        EXPECT_EQ(rig.body->Movement().Current(), state);
        EXPECT_FALSE(rig.jump->jumpCo);
        EXPECT_FALSE(rig.jump->Flags().jumping);
    }
    // A flyer does not jump.
    MonsterRig bat = MakeMonster("bat", {4.0f, FloorY(0) + 2.0f}, LocateType::sky);
    h.StepFrames(2);
    // If it were not flying yet, the checks below would not be about flight.
    ASSERT_TRUE(bat.fly->IsFlying());
    bat.jump->JumpSpring(17.0f);
    bat.jump->JumpUpSmooth(1);
    EXPECT_EQ(bat.body->Velocity(), glm::vec2(0.0f));
    EXPECT_FALSE(bat.jump->jumpCo);
}

TEST(JumpController, ANewSmoothJumpReplacesTheRunningOne) {
    engine::testing::Harness h;
    BuildLayout();
    MonsterRig rig = Standing(h);
    rig.jump->JumpUpSmooth(1);
    // A copy of the handle, because the second jump overwrites jumpCo and the first routine could
    // no longer be asked.
    const engine::Routine first = rig.jump->jumpCo;
    // The first jump took the last one, so one is given back; otherwise the second call would be
    // refused and replace nothing.
    rig.jump->SetJumpsLeft(1);
    rig.jump->JumpUpSmooth(-1);
    EXPECT_TRUE(first.IsStopped());
    EXPECT_TRUE(rig.jump->jumpCo.IsRunning());
    rig.jump->DeActivate();
    EXPECT_FALSE(rig.jump->jumpCo);
    EXPECT_TRUE(rig.body->CollisionsActive());
}

}  // namespace
}  // namespace controllertest
