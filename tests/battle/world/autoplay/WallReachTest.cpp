// A monster that attacks walls and is stopped by one still has it within its attack reach: with
// the shortest reach of the shipped attackers it takes the wall as its target instead of turning
// round at it for good (a wave that could never end).
#include <gtest/gtest.h>

#include "../../traps/wall/WallTestWorld.h"
#include "battle/traps/Wall/Wall.h"

namespace walltest {
namespace {

using aitest::State;

class WallReachTest : public WallWorld {};

TEST_F(WallReachTest, AnAttackerStoppedByTheWallHasItWithinTheShortestShippedReach) {
    movementtest::Rig rig = Standing("attacker", 1, 0.0f);
    aitest::BehaviourAI* ai = Behaviour(rig, "m102");  // attacks walls (attack attribute 46)
    rig.battle->stats->stats.Set(STAT::Range, 0.6f);   // the shortest reach among them (m106, m201)
    rig.movement->SetDir(1);
    Wall* wall = MakeWall(1, 1.5f);
    ASSERT_NE(wall, nullptr);
    ai->fsm->Transition(State::Move, nullptr, true);

    EXPECT_TRUE(harness.StepUntil(480, [&] { return ai->fsm->IsCurrentState(State::Attack); }))
        << "it never took the wall on; it stands at x " << rig.Position().x << ", the wall at 1.5";
    EXPECT_TRUE(rig.monster->IsFacingRight()) << "it turned round at the wall";
}

}  // namespace
}  // namespace walltest
