// The monster's behaviour on the four-floor layout: the attack cool-down, the attack on a wall
// trap (also one a wide monster is stopped by before it is in reach), the wall a monster without
// attacks walks into, a walker in the air, and the way
// directions by floor parity, and the actives tried in each step.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AITestWorld.h"

namespace aitest {
namespace {

TEST_F(AIEntityTest, FirstAttackIsImmediateThenEveryOneOverAtkSpd) {
    Rig rig = Standing("attacker", 1, 0.0f);
    BehaviourAI* ai = Behaviour(rig, "m201", 5.0f, 2.0f);  // two attacks per second
    rig.movement->SetDir(1);
    Trap("t001", 1, 1.0f, false);  // a bottom trap in range, ahead

    ASSERT_TRUE(ai->action.isReady()) << "a freshly activated monster must attack at once";
    ai->OnFsmIdle();
    EXPECT_TRUE(ai->IsCurrentState(State::Attack));
    EXPECT_FLOAT_EQ(ai->action.curDelay, 0.0f);

    // Back to Idle: the cool-down charges at STAT_AtkSpd per second of game time.
    ai->fsm->Transition(State::Idle, nullptr, true);
    int frames = 0;
    while (!ai->action.isReady() && frames < 120) {
        harness.StepFrames(1);
        ++frames;
    }
    EXPECT_NEAR(frames * kStep, 0.5f, 1.5f * kStep) << "the next attack waits 1 / AtkSpd seconds";
}

TEST_F(AIEntityTest, FailedRollRestartsTheCoolDownWithoutAttacking) {
    Rig rig = Standing("misser", 1, 0.0f);
    BehaviourAI* ai = Behaviour(rig, "m201");
    rig.battle->stats->stats.Set(STAT::AtkRatio, 40.0f);
    rig.movement->SetDir(1);
    Trap("t001", 1, 1.0f, false);
    ai->roll = 41;
    EXPECT_FALSE(ai->CheckAttackRoutine());
    EXPECT_FLOAT_EQ(ai->action.curDelay, 0.0f);
    EXPECT_FALSE(ai->IsCurrentState(State::Attack));
}

TEST_F(AIEntityTest, WallTrapIsAttackedWithoutTheRollAndWaitedForInIdle) {
    Rig rig = Standing("breaker", 1, 0.0f);
    BehaviourAI* ai = Behaviour(rig, "m201");
    rig.movement->SetDir(1);
    Trap("t006", 1, 1.0f, false);
    ai->roll = 100;  // any roll above AtkRatio would fail a normal target
    rig.battle->stats->stats.Set(STAT::AtkRatio, 1.0f);

    EXPECT_TRUE(ai->CheckAttackRoutine());
    EXPECT_TRUE(ai->IsCurrentState(State::Attack));

    // While the cool-down runs the monster stays in Idle in front of the wall.
    ai->fsm->Transition(State::Move, nullptr, true);
    EXPECT_TRUE(ai->CheckAttackRoutine());
    EXPECT_TRUE(ai->IsCurrentState(State::Idle));
}

TEST_F(AIEntityTest, WideMonsterStoppedByAWallTrapBeyondItsReachAttacksItAndNeverTurns) {
    // A boss-sized body (half-width 0.9) with a reach of 0.9: pressed against the wall's box, the
    // wall's position is 0.9 + 0.25 away, outside the reach.
    Rig rig = movementtest::MakeRig("boss", {0.0f, movementtest::FloorY(1)});
    rig.monster->floor = 1;
    rig.object->GetComponent<engine::BoxCollider>()->SetSize(glm::vec2(1.8f, 3.0f));
    rig.object->GetComponent<engine::BoxCollider>()->SetOffset(glm::vec2(0.0f, 1.5f));
    harness.StepFrames(2);
    ASSERT_TRUE(rig.body->State().grounded);
    BehaviourAI* ai = Behaviour(rig, "m121");
    rig.battle->stats->stats.Set(STAT::Range, 0.9f);
    rig.movement->SetDir(-1);  // the way down on an odd floor
    WallTrap* wall = Trap("t006", 1, -3.0f, true);
    ai->fsm->Transition(State::Move, nullptr, true);

    bool turned = false;
    harness.StepUntil(600, [&] {
        turned = turned || rig.monster->IsFacingRight();
        return ai->IsCurrentState(State::Attack) || turned;
    });
    EXPECT_FALSE(turned) << "the boss turned round at a wall trap it attacks";
    ASSERT_TRUE(ai->IsCurrentState(State::Attack)) << "the boss never attacked the wall it stands against";
    EXPECT_EQ(ai->GetTarget(), wall);
    EXPECT_GT(rig.Position().x - (-3.0f), 0.9f) << "the fixture must hold the wall beyond the reach";
    // While the cool-down runs it waits at the wall, facing it.
    ai->fsm->Transition(State::Move, nullptr, true);
    harness.StepFrames(30);
    EXPECT_TRUE(ai->IsCurrentState(State::Idle));
    EXPECT_FALSE(rig.monster->IsFacingRight());
}

TEST_F(AIEntityTest, NoneAttributeDamagesAWallTrapItWalksIntoAndTurns) {
    Rig rig = Standing("walker", 1, 0.0f);
    BehaviourAI* ai = Behaviour(rig, "m101", 7.0f);
    rig.movement->SetDir(1);
    WallTrap* wall = Trap("t006", 1, 1.2f, true);
    ai->fsm->Transition(State::Move, nullptr, true);
    harness.StepUntil(240, [&] { return wall->hits > 0; });
    ASSERT_GT(wall->hits, 0) << "the walker never hit the wall trap";
    EXPECT_FLOAT_EQ(wall->lastDamage, 7.0f);
    harness.StepFrames(3);
    EXPECT_FALSE(rig.monster->IsFacingRight()) << "the walker must turn at the wall";
    EXPECT_FALSE(ai->IsCurrentState(State::Attack)) << "a monster without attacks never attacks";
}

TEST_F(AIEntityTest, WalkerInTheAirDoesNotDecide) {
    Rig rig = movementtest::MakeRig("airborne", {0.0f, movementtest::FloorY(1) + 3.0f});
    rig.monster->floor = 1;
    BehaviourAI* ai = Behaviour(rig, "m201");
    rig.movement->SetDir(1);
    Trap("t001", 1, 1.0f, false);
    ASSERT_FALSE(rig.body->State().grounded);
    ai->OnFsmIdle();
    EXPECT_TRUE(ai->IsCurrentState(State::Idle));
    EXPECT_FALSE(ai->CheckAttackRoutine());
}

TEST_F(AIEntityTest, WayDirectionsFollowFloorParity) {
    struct Case {
        int floor;
        bool wayBack;
        int dir;
    };
    const Case cases[] = {
        {0, false, 1}, {1, false, -1}, {2, false, 1}, {3, false, -1},
        {0, true, -1}, {1, true, 1},   {2, true, -1}, {3, true, 1},
    };
    Rig rig = Standing("seeker", 1, 0.0f);
    BehaviourAI* ai = Behaviour(rig, "m201");
    for (const Case& c : cases) {
        SCOPED_TRACE("floor " + std::to_string(c.floor) + (c.wayBack ? " way back" : " seeking"));
        rig.monster->floor = c.floor;
        ai->everBeenTreasureRoom = c.wayBack;
        EXPECT_EQ(ai->GetDirForCurState(), c.dir);
        ai->LookAtDirForCurState();
        EXPECT_EQ(rig.monster->IsFacingRight(), c.dir == 1);
    }
}

TEST_F(AIEntityTest, TheTimedAndSituationalActivesAreTriedAfterAnIdleOrMoveStep) {
    using Cond = MonsterActiveCondition;
    const std::vector<Cond> all = {Cond::Timer, Cond::NearHpLow, Cond::AroundUnit};
    struct Case {
        const char* name;
        State state;
        bool trapAhead;
        bool answer;  // what every active answers
        std::vector<Cond> tried;
    };
    const Case cases[] = {
        {"idle", State::Idle, false, false, all},
        {"idle, every active firing", State::Idle, false, true, all},
        {"moving", State::Move, false, false, all},
        // The step attacks: the monster is no longer in Idle when the actives would be tried.
        {"idle before a trap", State::Idle, true, false, {Cond::Attackable}},
        {"stunned", State::Stun, false, false, {}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float x = -6.0f + 3.0f * static_cast<float>(n++);
        Rig rig = Standing(c.name, 1, x);
        BehaviourAI* ai = Behaviour(rig, "m201");
        auto* actives = rig.object->AddComponent<RecordingActives>();
        actives->answer = c.answer;
        rig.monster->activeController = actives;
        rig.movement->SetDir(1);
        WallTrap* trap = Trap("t001", 1, x + 1.0f, false);
        if (!c.trapAhead) trap->Owner()->SetActive(false);
        Fsm::StateDataPtr record;
        if (c.state == State::Stun) {
            auto stun = std::make_shared<Fsm::StunData>();
            stun->duration = 5.0f;
            record = stun;
        }
        ai->fsm->Transition(c.state, record, true);

        ai->Process();
        EXPECT_EQ(actives->tried, c.tried);
    }
}

}  // namespace
}  // namespace aitest
