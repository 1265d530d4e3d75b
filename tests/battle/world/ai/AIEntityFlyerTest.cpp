// A flyer's decisions: the flight check by flight and height, and the treasure and treasure room
// it finds on its floor.
#include <string>

#include <gtest/gtest.h>

#include "AITestWorld.h"

namespace aitest {
namespace {

using movementtest::FloorY;
using movementtest::MakeRig;

class AIFlyerTest : public AIEntityTest {
protected:
    // A flyer with the flight off, standing on the floor at x, or falling from height above it.
    Rig Landed(const std::string& name, int floor, float x, float height = 0.0f) {
        Rig rig = MakeRig(name, {x, FloorY(floor) + height}, LocateType::sky);
        rig.monster->floor = floor;
        harness.StepFrames(1);
        rig.fly->StopFlying();
        harness.StepFrames(height > 0.0f ? 1 : 2);
        return rig;
    }
};

TEST_F(AIFlyerTest, FlightCheckPassesOnlyWhenFlyingAboveTheCruisingHeight) {
    struct Case {
        const char* name;
        bool flying;
        float height;  // feet above the floor at the start, units
        bool passes;
        State after;
    };
    const Case cases[] = {
        {"flying above its height", true, 2.5f, true, State::Idle},
        {"flying below its height", true, 0.8f, false, State::Flight},
        {"landed", false, 0.0f, false, State::Flight},
        {"falling", false, 3.0f, false, State::Idle},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float x = -4.0f + 2.0f * static_cast<float>(n++);
        Rig rig = c.flying ? Hovering(c.name, 1, x, c.height) : Landed(c.name, 1, x, c.height);
        ASSERT_EQ(rig.body->State().grounded, !c.flying && c.height == 0.0f);
        ASSERT_EQ(rig.fly->IsFlying(), c.flying);
        BehaviourAI* ai = Behaviour(rig, "m203");
        ai->flyHeight = 1.5f;
        EXPECT_EQ(ai->CheckFlight(), c.passes);
        EXPECT_TRUE(ai->IsCurrentState(c.after));
    }
}

TEST_F(AIFlyerTest, AFreeTreasureOnTheFloorIsPickedWhenCloseEnough) {
    Rig rig = Hovering("picker", 1, 0.0f, 2.0f);
    BehaviourAI* ai = Behaviour(rig, "m203");
    ai->flyHeight = 1.5f;

    // Owned, too far, or on another floor: the flyer flies on.
    CountingTreasure* owned = LooseTreasure(1, 0.1f, rig.monster);
    LooseTreasure(1, 0.25f);
    LooseTreasure(2, 0.0f);
    EXPECT_FALSE(ai->CheckTreasureInLand());
    ai->OnFsmIdle();
    EXPECT_TRUE(ai->IsCurrentState(State::Move));

    // The owned one gone, a free one within reach behind the flyer is taken.
    owned->Owner()->SetActive(false);
    CountingTreasure* free = LooseTreasure(1, -0.15f);
    ai->OnFsmMove();
    ASSERT_TRUE(ai->IsCurrentState(State::PickTreasure));
    const auto* pick = CurrentData<Fsm::PickTreasureData>(*ai);
    ASSERT_NE(pick, nullptr);
    EXPECT_EQ(pick->treasure.Get(), free);
    EXPECT_EQ(pick->trRoom.Get(), nullptr);

    // A carrier does not look for another one.
    ai->fsm->Transition(State::Idle, nullptr, true);
    ai->aiData.treasure = LooseTreasure(0, 0.0f);
    EXPECT_FALSE(ai->CheckTreasureInLand());
}

TEST_F(AIFlyerTest, TheTreasureRoomIsEnteredWhileItHoldsTreasure) {
    Rig rig = Hovering("raider", 1, 0.0f, 2.0f);
    BehaviourAI* ai = Behaviour(rig, "m203");
    ai->flyHeight = 1.5f;
    TreasureRoom* room = Room(1, 0.15f, 1);

    ai->OnFsmIdle();
    ASSERT_TRUE(ai->IsCurrentState(State::PickTreasure));
    const auto* pick = CurrentData<Fsm::PickTreasureData>(*ai);
    ASSERT_NE(pick, nullptr);
    EXPECT_EQ(pick->trRoom.Get(), room);
    EXPECT_EQ(pick->treasure.Get(), nullptr);
    EXPECT_FALSE(ai->everBeenTreasureRoom);

    // An empty room only turns the flyer round: it heads out without entering.
    ai->fsm->Transition(State::Idle, nullptr, true);
    room->trCount = 0;
    EXPECT_FALSE(ai->CheckTreasureRoonInLand());
    EXPECT_TRUE(ai->everBeenTreasureRoom);
    EXPECT_EQ(ai->wayKind(), AIEntity::SearchWay::WayBack);
    ai->OnFsmIdle();
    EXPECT_TRUE(ai->IsCurrentState(State::Move));
}

TEST_F(AIFlyerTest, ARoomOutOfReachOrACarrierChangesNothing) {
    Rig rig = Hovering("passer", 1, 0.0f, 2.0f);
    BehaviourAI* ai = Behaviour(rig, "m203");
    Room(1, 0.3f, 0);  // empty, but beyond 0.2
    EXPECT_FALSE(ai->CheckTreasureRoonInLand());
    EXPECT_FALSE(ai->everBeenTreasureRoom);

    Room(1, 0.0f, 0);
    ai->aiData.treasure = LooseTreasure(0, 0.0f);
    EXPECT_FALSE(ai->CheckTreasureRoonInLand());
    EXPECT_FALSE(ai->everBeenTreasureRoom) << "a carrier does not look at the room";
}

}  // namespace
}  // namespace aitest
