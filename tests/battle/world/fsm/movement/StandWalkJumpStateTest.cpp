// The standing, walking and jumping states over the real platformer body: what Idle and Move hand
// to the behaviour and the walk, the jumping mark every exit clears, and the two floor-changing
// jumps handing over to the jump controller with the right direction and landing on the right
// floor, at 30 and 60 frames per second.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MovementStateKit.h"

namespace movementtest {
namespace {

// Runs Idle, Move and the three jumps on the real body, mostly by standing a rig on a floor,
// requesting a state, reading what entry set, and stepping until Idle returns. JumpCases feeds the
// same three jump requests to the shared landing and exit tests. FloorJumpAtFps repeats the two
// floor-changing jumps at two frame rates and makes its requests inside the update step. Two
// further tests cover a spring that gives no push and states entered with no data.
TEST_F(MovementStateTest, IdleAndMoveHandTheirStepsToTheBehaviourAndSwitchTheWalk) {
    Rig rig = Standing("walker", 1, 0.0f);
    EXPECT_EQ(rig.render->LastPlayed(), "idle");
    EXPECT_TRUE(rig.render->played.back().isLoop);
    harness.StepFrames(3);
    EXPECT_GE(rig.ai->idleDecisions, 3);
    EXPECT_EQ(rig.ai->moveDecisions, 0);

    rig.movement->SetDir(-1);
    rig.Request(State::Move, nullptr, false);
    EXPECT_EQ(rig.render->LastPlayed(), "move");
    EXPECT_TRUE(rig.render->played.back().isLoop);
    EXPECT_EQ(rig.movement->HorizontalInput(), -1.0f);
    const float startX = rig.Position().x;
    harness.StepFrames(10);
    EXPECT_GE(rig.ai->moveDecisions, 10);
    EXPECT_LT(rig.Position().x, startX - 0.1f) << "walks the way it faces";

    rig.Request(State::Idle, nullptr, false);
    EXPECT_EQ(rig.movement->HorizontalInput(), 0.0f) << "leaving Move walks off";
    const float stopX = rig.Position().x;
    harness.StepFrames(5);
    EXPECT_NEAR(rig.Position().x, stopX, 1e-4f);
}

TEST_F(MovementStateTest, AFlyersWalkGoesToItsFlight) {
    Rig rig = MakeRig("bat", {0.0f, FloorY(1) + 1.5f}, LocateType::sky);
    harness.StepFrames(1);
    ASSERT_TRUE(rig.fly->IsFlying());
    rig.Request(State::Move, nullptr, false);
    // The rig faces right by default, so its walk gives an input of +1, and it must go to the
    // flight while the ground walk stays at 0.
    EXPECT_EQ(rig.fly->HorizontalInput(), 1.0f);
    EXPECT_EQ(rig.movement->HorizontalInput(), 0.0f);
    rig.Request(State::Idle, nullptr, false);
    EXPECT_EQ(rig.fly->HorizontalInput(), 0.0f);
}

// The three jumps share their mark, their charging and their end; only the floor-changing two turn
// the monster to its way when they land.
struct JumpCase {
    const char* name;
    State state;
    // Built from the rig once it stands, because the drop's landing mark is placed relative to the
    // monster's own position.
    std::function<Fsm::StateDataPtr(const Rig&)> data;
    bool looks;
};

std::vector<JumpCase> JumpCases() {
    return {
        {"spring", State::Jump,
         [](const Rig&) {
             auto data = std::make_shared<Fsm::JumpData>();
             data->power = 12.0f;
             return data;
         },
         false},
        {"down", State::JumpDown,
         [](const Rig& rig) {
             auto data = std::make_shared<Fsm::JumpDownData>();
             data->target = engine::Object::Create("mark");
             data->target->Tf().SetPosition(rig.Position() + glm::vec3(2.0f, -4.0f, 0.0f));
             return data;
         },
         true},
        {"up", State::JumpUp,
         [](const Rig&) {
             auto data = std::make_shared<Fsm::JumpUpData>();
             data->dir = 1;
             return data;
         },
         true},
    };
}

TEST_F(MovementStateTest, JumpsMarkTheMonsterChargeAndEndInIdleOnLanding) {
    // The rigs are not destroyed in this loop, so they stand three units apart, at -4, -1 and 2.
    float x = -4.0f;
    for (const JumpCase& jump : JumpCases()) {
        SCOPED_TRACE(jump.name);
        Rig rig = Standing(std::string("jumper-") + jump.name, 1, x);
        x += 3.0f;
        rig.Request(jump.state, jump.data(rig));
        EXPECT_EQ(rig.Current(), jump.state);
        EXPECT_TRUE(rig.status().isJumping);
        EXPECT_EQ(rig.render->LastPlayed(), "jump");
        EXPECT_TRUE(rig.render->played.back().isLoop);

        // Each frame runs the state's step once, so five frames in the air must give at least five
        // charges.
        harness.StepFrames(5);
        EXPECT_EQ(rig.Current(), jump.state) << "still in the air";
        EXPECT_GE(rig.ai->charges, 5);
        ASSERT_TRUE(harness.StepUntil(240, [&] { return rig.Current() == State::Idle; }));
        EXPECT_TRUE(rig.body->State().grounded);
        EXPECT_FALSE(rig.status().isJumping);
        EXPECT_EQ(rig.ai->lookAts, jump.looks ? 1 : 0);
    }
}

TEST_F(MovementStateTest, AnyExitClearsTheJumpingMark) {
    for (const JumpCase& jump : JumpCases()) {
        SCOPED_TRACE(jump.name);
        Rig rig = Standing(std::string("stunned-") + jump.name, 1, 0.0f);
        rig.Request(jump.state, jump.data(rig));
        // Three frames leave the monster in mid-jump, so the mark is cleared by the exit and not
        // by a landing.
        harness.StepFrames(3);
        rig.Request(State::Stun, std::make_shared<Fsm::StunData>());
        EXPECT_FALSE(rig.status().isJumping);
        engine::Object::Destroy(rig.object);
        harness.StepFrames(1);
    }
}

TEST_F(MovementStateTest, ASpringTheBodyRefusesLeavesTheMonsterInJumpUntilItLands) {
    Rig rig = MakeRig("falling", {0.0f, FloorY(1) + 2.5f});
    harness.StepFrames(8);  // past the grace time after leaving the ground
    ASSERT_FALSE(rig.body->State().grounded);
    // With the grace time over and no jumps left, the body has no ground or air jump to give, so
    // the spring is refused.
    rig.jump->SetJumpsLeft(0);
    const float vy = rig.body->Velocity().y;
    auto spring = std::make_shared<Fsm::JumpData>();
    spring->power = 12.0f;
    rig.Request(State::Jump, spring);
    // Exact equality is fair here because no frame, and so no gravity, runs between the two
    // readings.
    EXPECT_EQ(rig.body->Velocity().y, vy) << "no push";
    EXPECT_EQ(rig.Current(), State::Jump);
    // The state is entered even without a push, so landing from the fall is what has to end it.
    ASSERT_TRUE(harness.StepUntil(120, [&] { return rig.Current() == State::Idle; }));
    EXPECT_NEAR(rig.Position().y, FloorY(1), 0.05f);
}

// A request without the record a state needs would leave the monster waiting for good.
TEST_F(MovementStateTest, AStateEnteredWithoutItsRecordLogsAndReturnsToIdle) {
    for (State state : {State::Jump, State::JumpUp, State::Transport, State::Teleport}) {
        const std::string name(engine::EnumName(state));
        SCOPED_TRACE(name);
        // Emptied on each pass so that the check below can only match a line logged for this
        // state.
        harness.LogLines().Clear();
        Rig rig = Standing("bare-" + name, 1, 0.0f);
        rig.Request(state, nullptr);
        // The return to Idle happens inside the request itself; no frame has been stepped.
        EXPECT_EQ(rig.Current(), State::Idle);
        EXPECT_TRUE(harness.LogLines().Contains(name + ": entered without"));
        EXPECT_FALSE(rig.status().isJumping);
        EXPECT_FALSE(rig.status().isDisappear);
        engine::Object::Destroy(rig.object);
        harness.StepFrames(1);
    }
}

class FloorJumpAtFps : public MovementStateTest, public ::testing::WithParamInterface<double> {
protected:
    // The parameter is the frame rate, which the base fixture turns into the harness step: 30
    // gives 1/30 s per frame.
    FloorJumpAtFps() : MovementStateTest(GetParam()) {}
};

// The drop hops towards the side of its landing mark and passes the floor it stands on only.
TEST_P(FloorJumpAtFps, JumpDownHopsTowardsItsTargetAndLandsOneFloorLower) {
    for (float side : {1.0f, -1.0f}) {
        SCOPED_TRACE(side > 0 ? "target on the right" : "target on the left");
        Rig rig = Standing("dropper", 1, 0.0f);
        auto drop = std::make_shared<Fsm::JumpDownData>();
        drop->target = engine::Object::Create("mark");
        drop->target->Tf().SetPosition(glm::vec3(side * 1.5f, FloorY(2), 0.0f));
        drop->floor = 2;
        // The request is stored and runs in the next frame's update. The stored action points at
        // this local rig, so that frame must be stepped before the rig goes out of scope.
        rig.RequestInUpdate(State::JumpDown, drop);
        harness.StepFrames(1);
        ASSERT_EQ(rig.Current(), State::JumpDown);
        EXPECT_TRUE(rig.body->IsPassingThrough());

        ASSERT_TRUE(harness.StepUntil(240, [&] { return rig.Current() == State::Idle; }));
        EXPECT_NEAR(rig.Position().y, FloorY(2), 0.05f);
        // Multiplying by side makes distance towards the mark positive either way: landing at x =
        // -1.2 with side -1 gives 1.2.
        EXPECT_GT(rig.Position().x * side, 0.5f) << "moved towards the target";
        EXPECT_EQ(rig.body->Velocity().x, 0.0f) << "no push left after the exit";
        EXPECT_EQ(rig.ai->lookAts, 1);
        engine::Object::Destroy(rig.object);
        harness.StepFrames(1);
    }
}

TEST_P(FloorJumpAtFps, JumpUpStopsWalkingFacesItsWayAndLandsOneFloorHigher) {
    for (int dir : {1, -1}) {
        SCOPED_TRACE(dir > 0 ? "rightwards" : "leftwards");
        // Starts 1.5 to the side opposite the jump, so either way the climb carries it towards the
        // middle of the layout.
        Rig rig = Standing("climber", 2, -1.5f * static_cast<float>(dir));
        // Set walking the wrong way first, so that JumpUp has both a walk to stop and a facing to
        // turn.
        rig.movement->SetDir(-dir);
        rig.Request(State::Move, nullptr, false);
        auto up = std::make_shared<Fsm::JumpUpData>();
        up->dir = dir;
        rig.RequestInUpdate(State::JumpUp, up);
        harness.StepFrames(1);
        ASSERT_EQ(rig.Current(), State::JumpUp);
        EXPECT_EQ(rig.movement->HorizontalInput(), 0.0f);
        EXPECT_EQ(rig.movement->curDir(), dir);
        EXPECT_TRUE(rig.jump->jumpCo.IsRunning());

        const float startX = rig.Position().x;
        // The limit is counted in frames: 240 are 8 s at 30 frames per second and 4 s at 60.
        ASSERT_TRUE(harness.StepUntil(240, [&] { return rig.Current() == State::Idle; }));
        EXPECT_NEAR(rig.Position().y, FloorY(1), 0.05f);
        EXPECT_GT((rig.Position().x - startX) * static_cast<float>(dir), 0.5f);
        EXPECT_EQ(rig.ai->lookAts, 1);
        engine::Object::Destroy(rig.object);
        harness.StepFrames(1);
    }
}

INSTANTIATE_TEST_SUITE_P(Fps, FloorJumpAtFps, ::testing::Values(30.0, 60.0));

}  // namespace
}  // namespace movementtest
