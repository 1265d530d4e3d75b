// The flying monster's states: the climb to cruising height and its three ends, and the vertical
// flight between floors that passes through the one-way floors and restores every collision on
// whatever exit.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MovementStateKit.h"

namespace movementtest {
namespace {

// Sends a flyer into Flight and VerticalMove on the real state machine and judges the outcome by
// its height, its flight inputs and its collision flags. Grounded prepares the take-off: the rig
// is built hovering, gets its floor number, runs a frame, has its flight stopped and is given two
// frames to settle. The vertical flights start from a rig that still hovers and take their data
// from Shaft. Checks placed straight after a request, with no frame between, cover what entering
// or leaving a state does at once.
class FlightStateTest : public MovementStateTest {
protected:
    // A flyer that has landed on the floor (its flight off), as it is before it takes off.
    Rig Grounded(const std::string& name, int floor, float x) {
        Rig rig = MakeRig(name, {x, FloorY(floor)}, LocateType::sky);
        rig.monster->floor = floor;
        harness.StepFrames(1);
        rig.fly->StopFlying();
        harness.StepFrames(2);
        return rig;
    }
};

TEST_F(FlightStateTest, FlightRisesToTheFlyHeightAboveItsFloor) {
    Rig rig = Grounded("riser", 1, 0.0f);
    rig.ai->flyHeight = 1.8f;
    rig.Request(State::Flight, nullptr, false);
    EXPECT_EQ(rig.render->LastPlayed(), "move");
    EXPECT_TRUE(rig.fly->IsFlying());
    EXPECT_EQ(rig.fly->VerticalInput(), 1.0f);
    EXPECT_EQ(rig.fly->HorizontalInput(), 0.0f);
    auto* flight = static_cast<Fsm::Flight*>(rig.fsm().GetState(State::Flight));
    // The climb is measured from the marker of the monster's floor number, so with floor 1 and a
    // fly height of 1.8 it aims 1.8 above that marker.
    EXPECT_FLOAT_EQ(flight->exitHeightY, FloorY(1));
    EXPECT_FLOAT_EQ(flight->targetY, FloorY(1) + 1.8f);

    ASSERT_TRUE(harness.StepUntil(120, [&] { return rig.Current() == State::Idle; }));
    // The climb ends on the first step at or past the target, so the band is lopsided: 0.01 short
    // for rounding, 0.2 over for the last step's travel.
    EXPECT_GE(rig.Position().y, FloorY(1) + 1.8f - 0.01f);
    EXPECT_LT(rig.Position().y, FloorY(1) + 1.8f + 0.2f);
    EXPECT_EQ(rig.fly->VerticalInput(), 0.0f);
    EXPECT_GT(rig.ai->charges, 0);
    harness.StepFrames(10);
    EXPECT_NEAR(rig.Position().y, flight->targetY, 0.2f) << "holds its height";
}

TEST_F(FlightStateTest, FlightEndsUnderACeilingOrHighAboveTheGround) {
    {
        SCOPED_TRACE("a ceiling below the fly height");
        Rig rig = Grounded("capped", 1, 0.0f);
        controllertest::MakeBox("Ceiling", {0.0f, FloorY(1) + kBodySize.y + 0.75f}, {2.0f, 0.5f},
                                controllertest::kPlatformLayer);
        rig.ai->flyHeight = 2.0f;
        rig.Request(State::Flight, nullptr, false);
        ASSERT_TRUE(harness.StepUntil(120, [&] { return rig.Current() == State::Idle; }));
        // Idle while less than 1.0 above the floor, half of the 2.0 fly height, shows that the
        // ceiling ended the climb and not the target.
        EXPECT_LT(rig.Position().y, FloorY(1) + 1.0f);
        engine::Object::Destroy(rig.object);
    }
    {
        SCOPED_TRACE("ground farther below than the fly height");
        // Its floor's marker lies above it, so neither the target height nor a ceiling ends the
        // climb: only the ground far below does.
        Rig rig = MakeRig("high", {3.0f, FloorY(1) + 2.5f}, LocateType::sky);
        rig.monster->floor = 0;
        harness.StepFrames(2);
        rig.ai->flyHeight = 1.5f;
        rig.Request(State::Flight, nullptr, false);
        // The ground is about 2.5 below the feet and the fly height is 1.5, so the first step
        // already ends the climb.
        harness.StepFrames(1);
        EXPECT_EQ(rig.Current(), State::Idle);
    }
}

std::shared_ptr<Fsm::VerticalMoveData> Shaft(int dir, int exitFloor) {
    auto move = std::make_shared<Fsm::VerticalMoveData>();
    move->dir = dir;
    move->exitFloor = exitFloor;
    return move;
}

TEST_F(FlightStateTest, VerticalMovePassesTheFloorsToTheExitFloorsFlyHeight) {
    struct Case {
        const char* name;
        int from;
        int dir;
        int to;
    };
    // Floor numbers grow downwards: going from 1 to 2 needs dir -1, and from 2 to 1 needs dir 1.
    for (const Case& c : {Case{"down", 1, -1, 2}, Case{"up", 2, 1, 1}}) {
        SCOPED_TRACE(c.name);
        Rig rig = MakeRig(std::string("shaft-") + c.name, {0.0f, FloorY(c.from) + 1.5f}, LocateType::sky);
        harness.StepFrames(2);
        rig.Request(State::VerticalMove, Shaft(c.dir, c.to), false);
        EXPECT_FALSE(rig.body->OneWayCollisionsActive());
        EXPECT_EQ(rig.fly->VerticalInput(), static_cast<float>(c.dir));
        EXPECT_EQ(rig.render->LastPlayed(), "move");
        ASSERT_TRUE(harness.StepUntil(240, [&] { return rig.Current() == State::Idle; }));
        const float target = FloorY(c.to) + 1.5f;
        EXPECT_NEAR(rig.Position().y, target, 0.2f);
        // Multiplying by dir makes one check serve both ways: 0.05 below the target on the way
        // down gives -0.05 * -1 = 0.05, which passes, while stopping above it would give a
        // negative value.
        EXPECT_GE((rig.Position().y - target) * static_cast<float>(c.dir), 0.0f) << "reached, not short of it";
        EXPECT_TRUE(rig.body->OneWayCollisionsActive());
        EXPECT_TRUE(rig.body->CollisionsActive());
        EXPECT_EQ(rig.fly->VerticalInput(), 0.0f);
        EXPECT_EQ(rig.ai->lookAts, 1);
        // Both cases fly the same column at x = 0, so this rig is removed and a frame is run
        // before the next one is built.
        engine::Object::Destroy(rig.object);
        harness.StepFrames(1);
    }
}

TEST_F(FlightStateTest, VerticalMoveRestoresCollisionsOnEveryExit) {
    struct Exit {
        const char* name;
        std::function<void(Rig&)> leave;
    };
    const std::vector<Exit> exits = {
        {"stun", [](Rig& rig) { rig.Request(State::Stun, std::make_shared<Fsm::StunData>()); }},
        {"death", [](Rig& rig) { rig.Kill(); }},
        {"transporter", [](Rig& rig) { rig.Request(State::Transport, std::make_shared<Fsm::TransportData>()); }},
        {"swallowed", [](Rig& rig) { rig.Request(State::Disappear); }},
        {"a request for nothing", [](Rig& rig) { rig.Request(State::None); }},
    };
    for (const Exit& exit : exits) {
        SCOPED_TRACE(exit.name);
        Rig rig = MakeRig(std::string("leaving-") + exit.name, {0.0f, FloorY(1) + 1.5f}, LocateType::sky);
        harness.StepFrames(2);
        rig.Request(State::VerticalMove, Shaft(-1, 2), false);
        harness.StepFrames(5);
        // Without this the checks below could pass on a flight that had already ended and restored
        // its collisions.
        ASSERT_FALSE(rig.body->OneWayCollisionsActive());
        exit.leave(rig);
        // No frame runs after the exit, so the collisions must come back within the transition
        // itself, not in a later step.
        EXPECT_TRUE(rig.body->OneWayCollisionsActive());
        EXPECT_TRUE(rig.body->CollisionsActive());
        EXPECT_EQ(rig.fly->VerticalInput(), 0.0f);
        engine::Object::Destroy(rig.object);
        harness.StepFrames(1);
    }
}

}  // namespace
}  // namespace movementtest
