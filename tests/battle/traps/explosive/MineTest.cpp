// The mine: it arms on a monster, bursts once after its fuse, throws each monster of its area away
// from it, keeps burning through a stun, and is put out by the stage's end or its own removal.
#include <gtest/gtest.h>

#include <vector>

#include "battle/traps/Explosive/Mine.h"
#include "battle/traps/explosive/ExplosiveWorld.h"
#include "battle/world/Logic_Battle.h"

namespace explosivetest {
namespace {

using TrapAI::State;

class MineTest : public ExplosiveWorld {
protected:
    Mine* PlaceMine(float x = 0.0f) { return Place<Mine>("Mine", kMineId, kMineCard, x); }
    // Steps until the mine has armed (its zone sensed a monster); false when it never does.
    bool UntilArmed(Mine* mine) {
        return harness.StepUntil(8, [mine] { return mine->isOnSwitch; });
    }
};

TEST_F(MineTest, ThrowsEachMonsterOfItsAreaAwayFromItOnce) {
    Mine* mine = PlaceMine();
    ASSERT_NE(mine, nullptr);
    // x of the monster -> horizontal throw (skill_opt1 5): the mine standing to its right throws
    // it left; a monster right over the mine goes right. The one at -1.3 is outside the arming zone
    // but inside the burst area; the far one is in neither.
    struct Case {
        float x;
        float throwX;
    };
    const std::vector<Case> cases{{-0.5f, -5.0f}, {0.5f, 5.0f}, {0.0f, 5.0f}, {-1.3f, -5.0f}};
    std::vector<BlastMonster*> near;
    for (const Case& c : cases) near.push_back(MakeMonster(c.x));
    BlastMonster* far = MakeMonster(6.0f);

    ASSERT_TRUE(UntilArmed(mine));
    harness.StepSeconds(0.375);  // the fuse burns: nothing yet
    for (BlastMonster* monster : near) EXPECT_TRUE(monster->taken.empty());
    EXPECT_FALSE(mine->isRecycled);

    ASSERT_TRUE(harness.StepUntil(4, [mine] { return mine->isRecycled; }));
    harness.StepSeconds(1.0);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].x);
        BlastMonster* monster = near[i];
        ASSERT_EQ(monster->taken.size(), 1u);
        EXPECT_FLOAT_EQ(monster->taken[0].damage, mine->data.damage());
        EXPECT_EQ(monster->taken[0].fxType, GD::FxType::none);
        EXPECT_EQ(monster->taken[0].rangeType, GD::RangeType::melee);
        ASSERT_EQ(monster->changes.size(), 1u);
        EXPECT_EQ(monster->changes[0].state, Fsm::State::Explode);
        EXPECT_FLOAT_EQ(monster->changes[0].duration, Mine::kExplodeDuration);
        EXPECT_FLOAT_EQ(monster->changes[0].power.x, cases[i].throwX);
        EXPECT_FLOAT_EQ(monster->changes[0].power.y, 12.0f);
    }
    EXPECT_TRUE(far->taken.empty());
    EXPECT_EQ(Audio(*mine).Count("31071"), 1u);
    EXPECT_EQ(Pooled("Mine"), 1u);
}

TEST_F(MineTest, AMonsterNoLongerActivatingIsHurtButNotThrown) {
    Mine* mine = PlaceMine();
    BlastMonster* dying = MakeMonster(0.3f);
    BlastMonster* other = MakeMonster(-0.3f);
    ASSERT_TRUE(UntilArmed(mine));
    dying->alive = false;  // killed during the fuse (still standing in the area)
    ASSERT_TRUE(harness.StepUntil(12, [mine] { return mine->isRecycled; }));
    EXPECT_EQ(dying->taken.size(), 1u);
    EXPECT_TRUE(dying->changes.empty());
    EXPECT_EQ(other->changes.size(), 1u);
}

TEST_F(MineTest, AStunnedArmedMineStillBurstsOnce) {
    Mine* mine = PlaceMine();
    BlastMonster* monster = MakeMonster(0.3f);
    ASSERT_TRUE(UntilArmed(mine));
    Logic_Battle::In()->AffectStunToTrap(nullptr, mine, 3.0f);
    ASSERT_EQ(mine->ai->curState, State::stun);
    ASSERT_TRUE(harness.StepUntil(12, [mine] { return mine->isRecycled; }));
    harness.StepSeconds(3.0);
    EXPECT_EQ(monster->taken.size(), 1u);
    EXPECT_EQ(Audio(*mine).Count("31071"), 1u);
    EXPECT_EQ(Pooled("Mine"), 1u);
}

TEST_F(MineTest, AnEmptyAreaStillEndsTheMine) {
    // The zone arms on a monster that is gone (no longer a collider) by the time the fuse ends.
    Mine* mine = PlaceMine();
    BlastMonster* monster = MakeMonster(0.3f);
    ASSERT_TRUE(UntilArmed(mine));
    monster->Owner()->SetActive(false);
    ASSERT_TRUE(harness.StepUntil(12, [mine] { return mine->isRecycled; }));
    EXPECT_TRUE(monster->taken.empty());
    EXPECT_EQ(Audio(*mine).Count("31071"), 1u);
    EXPECT_EQ(Pooled("Mine"), 1u);
}

TEST_F(MineTest, WaitsForAMonsterAndAFullCounter) {
    Mine* mine = PlaceMine();
    harness.StepSeconds(1.0);
    EXPECT_FALSE(mine->isOnSwitch);  // nobody near
    mine->action->SetEmpty();
    MakeMonster(0.3f);
    harness.StepSeconds(0.5);
    EXPECT_FALSE(mine->isOnSwitch);  // charging (AtkSpd 1: a second)
    EXPECT_TRUE(harness.StepUntil(12, [mine] { return mine->isOnSwitch; }));
}

// Killing the fuse's tint tween completes it: neither the stage's end nor the mine's own removal
// (sold or destroyed while armed) may set it off.
TEST_F(MineTest, TheStageEndOrARemovalPutsAnArmedFuseOut) {
    enum class Stop { stageEnd, destroyed };
    for (Stop stop : {Stop::stageEnd, Stop::destroyed}) {
        SCOPED_TRACE(stop == Stop::stageEnd ? "stage end" : "destroyed");
        Mine* mine = PlaceMine();
        const size_t sounds = Audio(*mine).Count("31071");  // the pooled mine's earlier lives
        stage->GenerateUnit(mine);
        BlastMonster* monster = MakeMonster(0.3f);
        ASSERT_TRUE(UntilArmed(mine));
        if (stop == Stop::stageEnd) {
            stage->StopAllTraps();
            EXPECT_EQ(mine->ai->curState, State::die);
        } else {
            mine->Destory();
        }
        harness.StepSeconds(2.0);
        EXPECT_TRUE(monster->taken.empty());
        EXPECT_EQ(Audio(*mine).Count("31071"), sounds);
        if (stop == Stop::stageEnd) {
            EXPECT_FALSE(mine->isRecycled);
        }
        if (!mine->isRecycled) mine->Recycle();
        monster->Owner()->SetActive(false);
        harness.StepFrames(1);
    }
}

TEST_F(MineTest, AReusedMineStartsDisarmed) {
    Mine* mine = PlaceMine();
    BlastMonster* monster = MakeMonster(0.3f);
    ASSERT_TRUE(harness.StepUntil(16, [mine] { return mine->isRecycled; }));
    monster->Owner()->SetActive(false);
    harness.StepFrames(1);

    Mine* again = PlaceMine(10.0f);
    ASSERT_EQ(again, mine);  // the one pooled object
    EXPECT_FALSE(again->isOnSwitch);
    EXPECT_EQ(again->ai->curState, State::idle);
    harness.StepSeconds(1.0);
    EXPECT_FALSE(again->isRecycled);
    again->Recycle();
}

}  // namespace
}  // namespace explosivetest
