// The flower soldier's burst (its length by bulletOpt1, at least one shot), the straight shooters
// reaching walkers and cruising flyers alike, and every shooting trap staying still once the
// stage's end has stopped it mid-attack.
#include "battle/traps/Shooter/FlowerSoldier.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/traps/Shooter/HuntersBow.h"
#include "battle/traps/Shooter/RifleSpider.h"
#include "battle/traps/shooter/ShooterTestWorld.h"
#include "data/tables/GameConfig.h"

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

// The two kinds that shoot straight along their floor.
struct StraightShooter {
    const char* prefab;
    const char* cardId;
    const char* trapId;
};
constexpr StraightShooter kStraightShooters[] = {
    {"FlowerSoldier", shootertest::kFlowerCard, shootertest::kFlowerId},
    {"HuntersBow", shootertest::kBowCard, shootertest::kBowId},
};

// Both kinds target walkers and flyers (their rows' targetableLocate): a monster of either kind
// in front of them is sensed and hit, a flyer anywhere in its cruising band over the floor; a
// walker of the floor above (4 units up, over the slab) is neither.
TEST_F(FlowerSoldierTest, AStraightShooterHitsWalkersAndFlyersOfItsFloorOnly) {
    struct Target {
        const char* what;
        const char* row;
        float height;  // of the feet over the shooter's floor
        bool hit;
    };
    const GameConfig& config = GameConfig::InOrDefault();
    const std::vector<Target> targets = {{"walker", "m101", 0.0f, true},
                                         {"low flyer", "m103", config.airMinHeight, true},
                                         {"high flyer", "m103", config.airtMaxHeight, true},
                                         {"walker above", "m101", 4.0f, false}};
    float x = 0.0f;
    for (const StraightShooter& s : kStraightShooters) {
        for (const Target& t : targets) {
            SCOPED_TRACE(std::string(s.prefab) + " at a " + t.what);
            x += 40.0f;
            Trap* trap = Place<Trap>(s.prefab, s.cardId, s.trapId, x);
            ASSERT_NE(trap, nullptr);
            ASSERT_TRUE(trap->isFacingRight);
            shootertest::ShotMonster* monster = MakeMonster(x + 2.0f);
            monster->id = t.row;
            monster->Owner()->Tf().SetPosition(glm::vec3(x + 2.0f, t.height, 0.0f));
            harness.StepSeconds(3.0);  // a full charge (1.25 s) and the burst's flight
            const std::vector<engine::Ref<Monster>>& sensed = trap->targetChecker->targets;
            EXPECT_EQ(sensed.size() == 1 && sensed.front().Get() == monster, t.hit);
            EXPECT_EQ(!monster->taken.empty(), t.hit);
            trap->Recycle();
            monster->Owner()->SetActive(false);
            harness.StepFrames(1);
        }
    }
}

// A straight shot hits the first unit it touches: the traps standing in its way (here another
// shooter of the same floor) are passed through, never hit, and the monster behind them is.
TEST_F(FlowerSoldierTest, AStraightShotPassesTheTrapsInItsWay) {
    float x = 0.0f;
    for (const StraightShooter& s : kStraightShooters) {
        SCOPED_TRACE(s.prefab);
        x += 40.0f;
        Trap* shooter = Place<Trap>(s.prefab, s.cardId, s.trapId, x);
        Trap* inTheWay = Place<Trap>(s.prefab, s.cardId, s.trapId, x - 1.0f);  // fires at it too
        ASSERT_NE(shooter, nullptr);
        ASSERT_NE(inTheWay, nullptr);
        shootertest::ShotMonster* monster = MakeMonster(x + 3.0f);
        harness.StepSeconds(3.0);
        EXPECT_FALSE(monster->taken.empty());
        EXPECT_FLOAT_EQ(shooter->data.HpRatio(), 1.0f);
        EXPECT_FLOAT_EQ(inTheWay->data.HpRatio(), 1.0f);
        shooter->Recycle();
        inTheWay->Recycle();
        monster->Owner()->SetActive(false);
        harness.StepFrames(1);
    }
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
