// Walk, fly and jump on the platformer body, and the state machine they share.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "BattleGeometry.h"
#include "engine/core/Object.h"
#include "engine/physics/StateMachine.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

using battle_geometry::kOneWayLayer;
using battle_geometry::kPlatformLayer;
using battle_geometry::MakeBox;
using battle_geometry::MakeWalker;
using battle_geometry::Walker;

// The box is centred a quarter unit below the given top and is half a unit high, so its upper face
// lies exactly at that height. A body placed at the same y therefore starts with its feet on the
// surface.
void Floor(float top, float width = 40, int layer = kPlatformLayer, float x = 0) {
    MakeBox("Floor", nullptr, {x, top - 0.25f}, {width, 0.5f}, layer);
}

class Abilities : public ::testing::Test {
protected:
    // Gives each test a unit already standing on a solid floor, with the walk's current speed set
    // to 3. The two steps let the body find the ground, and the fatal assertion stops a test that
    // would otherwise start in the air.
    void SetUp() override {
        Floor(0);
        w = MakeWalker("Unit", {0, 0});
        w.walk->SetWalkSpeed(3.0f);
        w.walk->ResetHorizontalSpeed();
        h.StepFrames(2);
        ASSERT_TRUE(w.body->State().grounded);
    }
    // Declared before the walker so that the harness is constructed first and destroyed last.
    // SetUp creates its objects while the harness exists.
    testing::Harness h;
    Walker w;
};

TEST_F(Abilities, WalkMovesAtInputTimesSpeedOnTheGround) {
    // The sixty frames make one second, so the clamped input gives 1 * 3 * 1 = 3 units to the
    // right. Half input to the left then takes back 0.5 * 3 = 1.5, which leaves the feet at 1.5.
    w.walk->SetHorizontalInput(2.0f);  // clamped to 1
    EXPECT_FLOAT_EQ(w.walk->HorizontalInput(), 1.0f);
    h.StepFrames(60);
    EXPECT_NEAR(w.Feet().x, 3.0f, 1e-3f);
    EXPECT_TRUE(w.body->Movement().Is(MovementState::Walking));
    w.walk->SetHorizontalInput(-0.5f);
    h.StepFrames(60);
    EXPECT_NEAR(w.Feet().x, 1.5f, 1e-3f);
    // Input 0 on the ground stops at once, before the next step.
    w.walk->SetHorizontalInput(0.0f);
    // Read before another step runs, so it is the input setter that has to clear the velocity. The
    // movement state follows in the step after it.
    EXPECT_EQ(w.body->Velocity().x, 0.0f);
    h.StepFrames(1);
    EXPECT_TRUE(w.body->Movement().Is(MovementState::Idle));
    // The current speed can differ from the walk speed until reset.
    w.walk->SetMovementSpeed(6.0f);
    w.walk->SetHorizontalInput(1.0f);
    h.StepFrames(1);
    EXPECT_FLOAT_EQ(w.body->Velocity().x, 6.0f);
    // Copies the walk speed of 3 back over the current speed of 6. The input stays at 1, so the
    // next step already moves at 3.
    w.walk->ResetHorizontalSpeed();
    h.StepFrames(1);
    EXPECT_FLOAT_EQ(w.body->Velocity().x, 3.0f);
}

TEST_F(Abilities, WalkLeavesPushedAndAirborneMotionAlone) {
    // A knock-back on the ground with no input keeps its velocity.
    w.body->SetHorizontalForce(2.0f);
    // Half a second at 2 units/s gives 1 unit. A walk that wrote its zero input in each step would
    // hold the body at 0.
    h.StepFrames(30);
    EXPECT_NEAR(w.Feet().x, 1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(w.body->Velocity().x, 2.0f);
    // Launched while walking, and in the air, the walk does not replace the sideways velocity.
    w.walk->SetHorizontalInput(1.0f);
    h.StepFrames(1);
    // The upward part is what matters here: it lifts the body off the ground, where the walk has
    // no say. At 30 units/s^2 a launch at 8 stays up about 0.53 s, so the body is still in the air
    // after these ten frames.
    w.body->SetForce({-4.0f, 8.0f});
    h.StepFrames(1);
    EXPECT_FLOAT_EQ(w.body->Velocity().x, -4.0f);
    h.StepFrames(9);
    ASSERT_FALSE(w.body->State().grounded);
    EXPECT_FLOAT_EQ(w.body->Velocity().x, -4.0f);
    // Back on the ground the walk takes over again.
    ASSERT_TRUE(h.StepUntil(60, [&] { return w.body->State().grounded; }));
    h.StepFrames(1);
    EXPECT_FLOAT_EQ(w.body->Velocity().x, 3.0f);
}

TEST_F(Abilities, AStunnedBodyNeitherWalksNorJumps) {
    // The condition is a second state machine beside the movement one. It blocks both abilities
    // but keeps the stored input, so one step after the return to normal the body moves without a
    // new call to the setter.
    w.body->Condition().ChangeState(ConditionState::Stunned);
    w.walk->SetHorizontalInput(1.0f);
    h.StepFrames(10);
    EXPECT_EQ(w.Feet().x, 0.0f);
    EXPECT_FALSE(w.jump->JumpAllowed());
    EXPECT_FALSE(w.jump->Jump());
    w.body->Condition().ChangeState(ConditionState::Normal);
    h.StepFrames(1);
    EXPECT_GT(w.Feet().x, 0.0f);
    w.walk->SetPermitted(false);
    const float x = w.Feet().x;
    // The walk left its velocity on the body, and once forbidden it no longer overwrites it.
    // Clearing it by hand lets the exact comparison below show that the remaining input of 1 has
    // no effect.
    w.body->SetHorizontalForce(0.0f);
    h.StepFrames(5);
    EXPECT_EQ(w.Feet().x, x) << "a forbidden walk writes nothing";
}

TEST_F(Abilities, FlightNeedsPermissionAndReplacesGravity) {
    // Without permission the call leaves the state as it was. The inputs set further down are kept
    // until flight really starts, so they can be given before the second call.
    w.fly->StartFlying();
    EXPECT_FALSE(w.fly->IsFlying()) << "forbidden by default";
    w.fly->SetPermitted(true);
    w.fly->SetFlySpeed(2.0f);
    w.fly->SetVerticalInput(1.0f);
    w.fly->SetHorizontalInput(-3.0f);  // clamped to -1
    w.fly->StartFlying();
    ASSERT_TRUE(w.fly->IsFlying());
    EXPECT_TRUE(w.body->Movement().Is(MovementState::Flying));
    w.walk->SetHorizontalInput(1.0f);  // ignored while flying
    // One second at fly speed 2 with inputs -1 and 1 moves the body 2 units left and 2 up. If the
    // walk's input also counted, x would end somewhere else.
    h.StepFrames(60);
    EXPECT_NEAR(w.Feet().x, -2.0f, 1e-3f);
    EXPECT_NEAR(w.Feet().y, 2.0f, 1e-3f);
    EXPECT_FALSE(w.body->GravityActive());
    w.fly->SetVerticalInput(0.0f);
    w.fly->SetHorizontalInput(0.0f);
    h.StepFrames(30);
    EXPECT_NEAR(w.Feet().y, 2.0f, 1e-3f) << "hovers";
    EXPECT_FALSE(w.jump->JumpAllowed()) << "no jumping while flying";
    // Stopping falls, and landing ends the fall.
    w.walk->SetHorizontalInput(0.0f);
    // The change to Falling happens inside the call and not in the next step. From 2 units up the
    // fall takes about 0.37 s, well inside the 60 steps allowed.
    w.fly->StopFlying();
    EXPECT_TRUE(w.body->Movement().Is(MovementState::Falling));
    ASSERT_TRUE(h.StepUntil(60, [&] { return w.body->State().grounded; }));
    EXPECT_TRUE(w.body->Movement().Is(MovementState::Idle));
}

TEST_F(Abilities, AJumpUsesAJumpUntilLanding) {
    int starts = 0;
    int airJumps = 0;
    w.jump->onJumpStart.Add([&] { ++starts; });
    w.jump->onAirJump.Add([&] { ++airJumps; });
    w.jump->SetJumpPower(8.0f);
    ASSERT_TRUE(w.jump->JumpAllowed());
    // The jump count, flag, movement state and upward velocity all change inside this call. The
    // body's own report of the jump comes with the next step and lasts for that step alone.
    ASSERT_TRUE(w.jump->Jump());
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(w.jump->JumpsLeft(), 0);
    EXPECT_TRUE(w.jump->Flags().jumping);
    EXPECT_TRUE(w.body->Movement().Is(MovementState::Jumping));
    EXPECT_FLOAT_EQ(w.body->Velocity().y, 8.0f);
    EXPECT_FALSE(w.body->State().jumpedThisStep) << "reported by the next step";
    h.StepFrames(1);
    EXPECT_TRUE(w.body->State().jumpedThisStep);
    h.StepFrames(1);
    EXPECT_FALSE(w.body->State().jumpedThisStep);
    EXPECT_FALSE(w.jump->JumpAllowed()) << "one jump only";
    EXPECT_FALSE(w.jump->Jump());
    // Landing refills the count to 1 and clears the jumping flag, so neither has to be reset by
    // the caller.
    ASSERT_TRUE(h.StepUntil(60, [&] { return w.body->State().grounded; }));
    EXPECT_EQ(w.jump->JumpsLeft(), 1);
    EXPECT_FALSE(w.jump->Flags().jumping);
    EXPECT_TRUE(w.body->Movement().Is(MovementState::Idle));

    // Two jumps: the second one in the air.
    w.jump->SetNumberOfJumps(2);
    // The remaining count is set apart from the number of jumps, so two are available at once. Ten
    // steps after the first jump the body is still rising at about 3 units/s, which makes the
    // second one an air jump.
    w.jump->SetJumpsLeft(2);
    ASSERT_TRUE(w.jump->Jump());
    h.StepFrames(10);
    ASSERT_TRUE(w.jump->Jump());
    EXPECT_EQ(airJumps, 1);
    EXPECT_TRUE(w.jump->Flags().doubleJumping);
    EXPECT_FALSE(w.jump->JumpAllowed());
}

TEST(PlatformerJump, WalkingOffAnEdgeKeepsTheGroundJumpForTheCoyoteTime) {
    // One wait lies inside the coyote time of 0.1 s and one beyond it. Each pass builds its own
    // harness, so the second walker starts in a fresh scene.
    for (const float waited : {0.05f, 0.3f}) {
        SCOPED_TRACE(waited);
        testing::Harness h2;
        Floor(0, 2, kOneWayLayer);
        // Lies far enough down that the walker cannot reach it while waiting: 0.3 s of falling is
        // about 1.35 units. A landing would refill the jumps and hide the loss of the ground jump.
        Floor(-10);
        Walker u = MakeWalker("Edge", {0.8f, 0});
        u.walk->SetWalkSpeed(3.0f);
        u.walk->ResetHorizontalSpeed();
        u.jump->SetCoyoteTime(0.1f);
        h2.StepFrames(2);
        u.walk->SetHorizontalInput(1.0f);
        ASSERT_TRUE(h2.StepUntil(60, [&] { return !u.body->State().grounded; }));
        h2.StepSeconds(waited);
        EXPECT_EQ(u.jump->InCoyoteTime(), waited < 0.1f);
        EXPECT_EQ(u.jump->JumpAllowed(), waited < 0.1f);
        EXPECT_EQ(u.jump->JumpsLeft(), waited < 0.1f ? 1 : 0);
    }
}

TEST_F(Abilities, DropsThroughAOneWayPlatformButNotASolidOne) {
    EXPECT_FALSE(w.jump->JumpDownFromOneWayPlatform()) << "standing on a solid floor";
    EXPECT_FALSE(w.body->IsPassingThrough());
    EXPECT_TRUE(w.body->Movement().Is(MovementState::Idle));

    // A ledge 3 units above the fixture's solid floor, which still reaches under x 10. The unit
    // that drops through it has a floor to land on at 0.
    Floor(3, 4, kOneWayLayer, 10);
    Walker up = MakeWalker("Up", {10, 3});
    h.StepFrames(2);
    up.jump->SetOneWayPassDuration(0.5f);
    // Dropping down succeeds where the solid floor refused it, and it counts as a jump for the
    // movement state. The fall of 3 units takes about 0.45 s, so the half second of passing
    // outlasts it.
    ASSERT_TRUE(up.jump->JumpDownFromOneWayPlatform());
    EXPECT_TRUE(up.body->Movement().Is(MovementState::Jumping));
    ASSERT_TRUE(h.StepUntil(90, [&] { return up.body->State().justGrounded; }));
    EXPECT_NEAR(up.Feet().y, 0.0f, 1e-4f);
    EXPECT_TRUE(up.body->Movement().Is(MovementState::Idle));
}

TEST(StateMachine, SendsEachChangeWithItsOrigin) {
    StateMachine<MovementState> machine;
    std::vector<std::pair<MovementState, MovementState>> changes;
    machine.onStateChange.Add([&](MovementState from, MovementState to) { changes.push_back({from, to}); });
    machine.ChangeState(MovementState::Walking);
    // Changing to the state already held sends nothing. Together with the restore below there are
    // four calls but three recorded changes.
    machine.ChangeState(MovementState::Walking);
    machine.ChangeState(MovementState::Jumping);
    EXPECT_EQ(machine.Previous(), MovementState::Walking);
    // Going back is an ordinary change too: listeners get Jumping as the origin and Walking as the
    // target.
    machine.RestorePreviousState();
    EXPECT_TRUE(machine.Is(MovementState::Walking));
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0], std::make_pair(MovementState::Idle, MovementState::Walking));
    EXPECT_EQ(changes[1], std::make_pair(MovementState::Walking, MovementState::Jumping));
    EXPECT_EQ(changes[2], std::make_pair(MovementState::Jumping, MovementState::Walking));
    EXPECT_EQ(ToString(MovementState::Flying), "Flying");
    EXPECT_EQ(ToString(ConditionState::Stunned), "Stunned");
    // A copy takes the current state without the listeners, so changes on the copy cannot call
    // into code that subscribed to the first machine.
    const StateMachine<MovementState> copy(machine);
    EXPECT_TRUE(copy.Is(MovementState::Walking));
    EXPECT_TRUE(copy.onStateChange.Empty()) << "listeners stay with the original";
}

}  // namespace
}  // namespace engine
