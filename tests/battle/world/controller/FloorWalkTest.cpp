// Whole walks on the layout at 30 and 60 frames per second: a land walker goes from one end of its
// floor to the other and back, turning at the walls the way the AI's move step turns it, and a
// flyer rises to its band, then holds it while it crosses the floor both ways.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ControllerTestKit.h"
#include "engine/physics/PlatformerBody.h"
#include "engine/testing/Harness.h"

namespace controllertest {
namespace {

// The AI's wall rule while moving: facing a wall it collides with, it turns and walks on.
class TurnAtWalls : public engine::Component {
public:
    MonsterRig rig;
    int turns = 0;
    float minX = 1e9f;
    float maxX = -1e9f;

    void OnUpdate() override {
        const engine::PlatformerState& state = rig.body->State();
        minX = std::min(minX, rig.Feet().x);
        maxX = std::max(maxX, rig.Feet().x);
        if (rig.movement->IsFacingRight() && state.collidingRight) {
            rig.movement->FlipDirWithMove();
            ++turns;
        }
        if (!rig.movement->IsFacingRight() && state.collidingLeft) {
            rig.movement->FlipDirWithMove();
            ++turns;
        }
    }
};

class FloorWalk : public ::testing::TestWithParam<double> {
protected:
    engine::testing::HarnessOptions Options() const {
        engine::testing::HarnessOptions options;
        options.step = 1.0 / GetParam();
        return options;
    }
    int Frames(double seconds) const { return static_cast<int>(seconds * GetParam()); }
};

TEST_P(FloorWalk, ALandWalkerWalksItsFloorFromEndToEnd) {
    engine::testing::Harness h(Options());
    BuildLayout();
    for (int floor : {0, 2}) {
        SCOPED_TRACE("floor " + std::to_string(floor));
        MonsterRig rig = MakeMonster("goblin", {0.0f, FloorY(floor) + 0.5f});
        rig.SetSpeed(2.0f);
        ASSERT_TRUE(h.StepUntil(Frames(2), [&] { return rig.body->State().grounded; }));
        auto* walker = rig.object->AddComponent<TurnAtWalls>();
        walker->rig = rig;
        rig.ai->current = Fsm::State::Move;
        rig.movement->SetMove();

        // Right wall, left wall and right wall again: 6 + 12 + 12 units at 2 units per second.
        bool offFloor = false;
        ASSERT_TRUE(h.StepUntil(Frames(20), [&] {
            offFloor =
                offFloor || std::abs(rig.Feet().y - FloorY(floor)) > 1e-4f || !rig.body->State().grounded;
            return walker->turns == 3;
        }));
        EXPECT_FALSE(offFloor);
        const float half = kBodySize.x * 0.5f;
        EXPECT_NEAR(walker->maxX, kRightEdge - half, 0.05f);
        EXPECT_NEAR(walker->minX, kLeftEdge + half, 0.05f);
        // Walking at the walk speed, the way it faces.
        EXPECT_FALSE(rig.movement->IsFacingRight());
        h.StepFrames(Frames(0.5));
        EXPECT_FLOAT_EQ(rig.body->Velocity().x, -2.0f);
        engine::Object::Destroy(rig.object);
        h.StepFrames(1);
    }
}

TEST_P(FloorWalk, AFlyerHoldsItsBandWhileItCrossesTheFloor) {
    engine::testing::Harness h(Options());
    BuildLayout();
    const float band = 1.75f;  // above the floor's surface, inside the fly band of 1.5 to 2
    for (int floor : {1, 3}) {
        SCOPED_TRACE("floor " + std::to_string(floor));
        MonsterRig rig = MakeMonster("bat", {0.0f, FloorY(floor)}, LocateType::sky);
        rig.SetSpeed(3.0f);
        h.StepFrames(1);
        ASSERT_TRUE(rig.fly->IsFlying());

        // Rise to the band the way the Flight state does, then stop rising.
        const float targetY = FloorY(floor) + band;
        rig.fly->SetVerticalInput(1.0f);
        ASSERT_TRUE(h.StepUntil(Frames(2), [&] { return rig.Feet().y >= targetY; }));
        rig.fly->SetVerticalInput(0.0f);
        h.StepFrames(1);
        const float height = rig.Feet().y;
        // One frame's rise at most beyond the target.
        EXPECT_LE(height - targetY, 3.0f / static_cast<float>(GetParam()) + 1e-4f);

        auto* flyer = rig.object->AddComponent<TurnAtWalls>();
        flyer->rig = rig;
        rig.ai->current = Fsm::State::Move;
        rig.movement->SetMove();
        float lowest = height;
        float highest = height;
        ASSERT_TRUE(h.StepUntil(Frames(20), [&] {
            lowest = std::min(lowest, rig.Feet().y);
            highest = std::max(highest, rig.Feet().y);
            return flyer->turns == 3;
        }));
        EXPECT_FLOAT_EQ(lowest, height);
        EXPECT_FLOAT_EQ(highest, height);
        const float half = kBodySize.x * 0.5f;
        EXPECT_NEAR(flyer->maxX, kRightEdge - half, 0.05f);
        EXPECT_NEAR(flyer->minX, kLeftEdge + half, 0.05f);
        EXPECT_TRUE(rig.fly->IsFlying());
        EXPECT_FLOAT_EQ(rig.movement->HorizontalInput(), 0.0f);  // the walk was never used
        engine::Object::Destroy(rig.object);
        h.StepFrames(1);
    }
}

INSTANTIATE_TEST_SUITE_P(Rates, FloorWalk, ::testing::Values(30.0, 60.0), [](const auto& info) {
    return std::to_string(static_cast<int>(info.param)) + "Fps";
});

}  // namespace
}  // namespace controllertest
