// The carried treasure: taken in any state (kept only while jumping, digging, hidden or moving
// between floors), its weight in the stats, its drop, and its theft at the exit.
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "AITestWorld.h"
#include "battle/world/MonsterBody.h"
#include "battle/world/StageMode.h"
#include "data/tables/Rules.h"
#include "engine/text/EnumNames.h"

namespace aitest {
namespace {

class AITreasureTest : public AIEntityTest {
protected:
    // The monster's real stat block of its row, so that the treasure's weight shows in it.
    float ComputeStats(Rig& rig) {
        rig.battle->stats->CalcStat(MonsterBody::Of(rig.object), rig.monster->id, 1, StageMode::None,
                                    std::nullopt, true);
        return rig.battle->stats->stats.Get(STAT::Weight);
    }
};

TEST_F(AITreasureTest, TakingATreasureForcesIdleUnlessTheMonsterIsBetweenPlaces) {
    struct Case {
        State state;
        bool kept;
    };
    const Case cases[] = {
        {State::Jump, true},           {State::JumpDown, true},   {State::JumpUp, true},
        {State::VerticalMove, true},   {State::Dig, true},        {State::Disappear, true},
        {State::Idle, false},          {State::Move, false},      {State::Attack, false},
        {State::Stun, false},          {State::Transport, false}, {State::PickTreasure, false},
        {State::EnterTreasure, false},
    };
    Rig rig = Standing("carrier", 1, 0.0f);
    BehaviourAI* ai = Behaviour(rig, "m201");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::EnumName(c.state)));
        // Each state inert, so that only the behaviour's own transition is seen.
        if (c.state != State::Idle) {
            auto inert = std::make_unique<InertState>();
            inert->Init(rig.monster, c.state);
            ai->fsm->AddState(std::move(inert));
        }
        ai->fsm->Transition(c.state, nullptr, true);
        ai->DropTreasure();
        rig.movement->SetDir(-1);  // facing down the way of floor 1
        const float enteredAt = ai->fsm->curState->startTime;
        harness.StepFrames(1);

        CountingTreasure* treasure = LooseTreasure(0, 0.0f);
        ai->GetTreasure(treasure);
        EXPECT_EQ(ai->GetCarriedTreasure(), treasure);
        EXPECT_EQ(ai->IsCurrentState(c.state), c.kept || c.state == State::Idle);
        if (!c.kept) {
            EXPECT_TRUE(ai->IsCurrentState(State::Idle));
            EXPECT_GT(ai->fsm->curState->startTime, enteredAt) << "Idle must be entered anew";
        }
        EXPECT_TRUE(rig.monster->IsFacingRight()) << "a carrier on floor 1 heads out to the right";
    }
}

TEST_F(AITreasureTest, TheCarriedTreasureWeighsTheMonsterDownUntilItIsDropped) {
    Rig rig = Standing("porter", 1, 0.0f);
    BehaviourAI* ai = Behaviour(rig, "m201");
    const float weight = ComputeStats(rig);
    const int32_t extra = Tables::Rules::Db().data.treasureWeight;
    ASSERT_GT(extra, 0);

    EXPECT_EQ(ai->GetTreasureWeight(), 0);
    ai->GetTreasure(LooseTreasure(0, 0.0f));
    EXPECT_EQ(ai->GetTreasureWeight(), extra);
    EXPECT_FLOAT_EQ(rig.battle->stats->stats.Get(STAT::Weight), weight + static_cast<float>(extra));

    ai->DropTreasure();
    EXPECT_FALSE(ai->HasTreasure());
    EXPECT_EQ(ai->GetTreasureWeight(), 0);
    EXPECT_FLOAT_EQ(rig.battle->stats->stats.Get(STAT::Weight), weight);
}

TEST_F(AITreasureTest, AStolenTreasureGoesBackToItsPoolAndTheCarrierIsLightAgain) {
    Rig rig = Standing("thief", 1, 0.0f);
    BehaviourAI* ai = Behaviour(rig, "m201");
    const float weight = ComputeStats(rig);
    CountingTreasure* treasure = LooseTreasure(0, 0.0f);
    ai->GetTreasure(treasure);

    ai->StolenTreasure();
    EXPECT_EQ(treasure->recycles, 1);
    EXPECT_FALSE(ai->HasTreasure());
    EXPECT_FLOAT_EQ(rig.battle->stats->stats.Get(STAT::Weight), weight);

    // Nothing carried: nothing recycled.
    ai->StolenTreasure();
    EXPECT_EQ(treasure->recycles, 1);
}

TEST_F(AITreasureTest, WithoutAComputedStatBlockTheTreasureIsStillTaken) {
    Rig rig = Standing("unweighed", 1, 0.0f);
    BehaviourAI* ai = Behaviour(rig, "m201");  // stats set by hand, never computed from a row
    ai->GetTreasure(LooseTreasure(0, 0.0f));
    EXPECT_TRUE(ai->HasTreasure());
    EXPECT_FLOAT_EQ(rig.battle->stats->stats.Get(STAT::Atk), 5.0f) << "the hand-set block is left alone";
}

}  // namespace
}  // namespace aitest
