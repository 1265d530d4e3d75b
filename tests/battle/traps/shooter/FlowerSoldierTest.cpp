// The flower soldier's burst (its length by bulletOpt1, at least one shot) and every shooting trap
// staying still once the stage's end has stopped it mid-attack.
#include "battle/traps/Shooter/FlowerSoldier.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/traps/Shooter/HuntersBow.h"
#include "battle/traps/Shooter/RifleSpider.h"
#include "battle/traps/shooter/ShooterTestWorld.h"

namespace {

using TrapAI::State;

class FlowerSoldierTest : public shootertest::ShooterWorld {};

TEST_F(FlowerSoldierTest, ABurstHoldsBulletOpt1ShotsAndAtLeastOne) {
    struct Case {
        const char* trapId;
        size_t shots;
    };
    const std::vector<Case> cases = {{shootertest::kFlowerId, 3}, {shootertest::kFlowerOneId, 1}};
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.trapId);
        const float x = 40.0f * static_cast<float>(i);
        FlowerSoldier* soldier = Place<FlowerSoldier>("FlowerSoldier", shootertest::kFlowerCard, c.trapId, x);
        ASSERT_NE(soldier, nullptr);
        shootertest::ShotMonster* monster = MakeMonster(x + 2.0f);
        for (int burst = 0; burst < 2; ++burst) {
            SCOPED_TRACE(burst);
            const size_t before = monster->taken.size();
            ASSERT_TRUE(StepUntilState(*soldier, State::attack));
            ASSERT_TRUE(StepUntilState(*soldier, State::idle));
            harness.StepSeconds(0.5);  // the last shot lands; less than the charge (1.25 s)
            EXPECT_EQ(soldier->ai->curState, State::idle);
            EXPECT_EQ(monster->taken.size() - before, c.shots);
        }
        soldier->Recycle();
        monster->Owner()->SetActive(false);
        harness.StepFrames(1);
    }
}

TEST_F(FlowerSoldierTest, NothingFiresWithoutAMonsterOnTheFacingSide) {
    FlowerSoldier* soldier =
        Place<FlowerSoldier>("FlowerSoldier", shootertest::kFlowerCard, shootertest::kFlowerId);
    ASSERT_NE(soldier, nullptr);
    ASSERT_TRUE(soldier->isFacingRight);
    shootertest::ShotMonster* behind = MakeMonster(-2.0f);
    harness.StepSeconds(3.0);
    EXPECT_EQ(soldier->ai->curState, State::idle);
    EXPECT_TRUE(behind->taken.empty());
    EXPECT_TRUE(Flying().empty());
}

TEST_F(FlowerSoldierTest, EveryShooterStoppedByTheStageEndStaysStillWhileItsAttackPlaysOut) {
    struct Case {
        const char* prefab;
        const char* cardId;
        const char* trapId;
    };
    for (const Case& c :
         std::vector<Case>{{"RifleSpider", shootertest::kRifleCard, shootertest::kRifleId},
                           {"HuntersBow", shootertest::kBowCard, shootertest::kBowId},
                           {"FlowerSoldier", shootertest::kFlowerCard, shootertest::kFlowerId}}) {
        SCOPED_TRACE(c.prefab);
        Trap* trap = Place<Trap>(c.prefab, c.cardId, c.trapId);
        ASSERT_NE(trap, nullptr);
        shootertest::ShotMonster* monster = MakeMonster(2.0f);
        ASSERT_TRUE(StepUntilState(*trap, State::attack));

        trap->ai->Transition(State::die, true);  // the stage's end, before the attack's shot
        harness.StepSeconds(3.0);
        EXPECT_EQ(trap->ai->curState, State::die);
        EXPECT_TRUE(monster->taken.empty());
        EXPECT_TRUE(Flying().empty());

        trap->Recycle();
        monster->Owner()->SetActive(false);
        harness.StepFrames(1);
    }
}

}  // namespace
