// The merge-shot container and its shots: placing and circling, the timed send-off with its retry,
// the hit with its jumps, the trap's sale, the container's reuse and the stage's end.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/glm.hpp>

#include "battle/traps/mergeshot/MergeShotWorld.h"
#include "battle/world/GD/DamagableData.h"

namespace mergeshottest {
namespace {

constexpr int kSecond = 64;  // frames

class MergeShotOrbitTest : public MergeShotWorld {};

TEST_F(MergeShotOrbitTest, ShotsStartAtAlternateSidesOfTheTrapAndCircleIt) {
    const glm::vec3 body(1.0f, 2.0f, 0.0f);
    MergeShotOrbitContainer* container = Merge(MakeTrap(), body, 3);
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->state, MergeShotOrbitContainer::State::ready);
    const std::vector<MergeShotBullet*> shots = Shots(*container);
    ASSERT_EQ(shots.size(), 3u);
    const float sides[] = {-1.5f, 1.5f, -1.5f};  // the first and third overlap until they leave
    for (size_t i = 0; i < shots.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shots[i]->localPosition(), glm::vec3(sides[i], 0.0f, 0.0f));
        EXPECT_EQ(shots[i]->position(), body + glm::vec3(sides[i], 0.0f, 0.0f));
        EXPECT_EQ(shots[i]->orbitTarget, body);
        EXPECT_EQ(shots[i]->state, MergeShotBullet::State::idle);
        EXPECT_EQ(shots[i]->chainCount(), 2);
        EXPECT_FLOAT_EQ(shots[i]->data.damage, kDamage);
        ASSERT_NE(shots[i]->targets(), nullptr);
        EXPECT_TRUE(shots[i]->targets()->empty());
    }
    EXPECT_NE(shots[0]->targets(), shots[1]->targets());  // each shot starts a chain of its own

    // A quarter second at 200 degrees per second: 50 degrees round the body, 1.5 away.
    harness.StepFrames(kSecond / 4);
    const glm::vec3 offset = shots[1]->position() - body;
    EXPECT_NEAR(glm::length(offset), 1.5f, 1e-4f);
    EXPECT_NEAR(std::atan2(offset.y, offset.x) * 180.0f / 3.14159265f, 50.0f, 0.5f);
}

TEST_F(MergeShotOrbitTest, ShotsLeaveOneASecondAfterASecondOfCircling) {
    MakeMonster(4.0f);
    MergeShotOrbitContainer* container = Merge(MakeTrap(), glm::vec3(-4.0f, 0.0f, 0.0f), 3);
    ASSERT_NE(container, nullptr);
    harness.StepFrames(kSecond - 1);
    EXPECT_EQ(Circling(*container), 3u);
    harness.StepFrames(2);
    EXPECT_EQ(Circling(*container), 2u);
    EXPECT_EQ(container->state, MergeShotOrbitContainer::State::shoot);
    harness.StepFrames(kSecond - 2);
    EXPECT_EQ(Circling(*container), 2u);
    harness.StepFrames(2);
    EXPECT_EQ(Circling(*container), 1u);
}

TEST_F(MergeShotOrbitTest, WithoutAMonsterShotsCircleOnAndTheLookIsRepeatedEveryTenthOfASecond) {
    MergeShotOrbitContainer* container = Merge(MakeTrap(), glm::vec3(0.0f), 2);
    ASSERT_NE(container, nullptr);
    StepSeconds(3.0);
    EXPECT_EQ(Circling(*container), 2u);
    EXPECT_TRUE(container->shootCo.IsRunning());

    // The monster shows up between two looks: the next look, at most 0.1 s on, sends a shot.
    ShotMonster* monster = MakeMonster(3.0f);
    harness.StepFrames(1);
    const int retryFrames = static_cast<int>(std::ceil(MergeShotOrbitContainer::kRetryDelay * kSecond)) + 1;
    int waited = 1;
    while (Circling(*container) == 2u && waited < retryFrames) {
        harness.StepFrames(1);
        ++waited;
    }
    EXPECT_EQ(Circling(*container), 1u) << "no shot left within " << retryFrames << " frames";
    EXPECT_EQ(container->target.Get(), monster);
    EXPECT_TRUE(harness.StepUntil(kSecond, [&] { return !monster->hits.empty(); }));
}

// Monsters in a row at these x (the container sits at x = -1, nearest to the first): which hits
// each takes. A jump goes to the nearest monster not aimed at yet within 4 units, at most twice,
// losing a tenth of the damage each time.
struct ChainCase {
    const char* name;
    std::vector<float> xs;
    std::vector<std::vector<float>> damage;  // per monster
};

class MergeShotChainTest : public MergeShotWorld, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(MergeShotChainTest, JumpsGoToMonstersNotAimedAtWithinReach) {
    const ChainCase& c = GetParam();
    std::vector<ShotMonster*> monsters;
    for (float x : c.xs)
        monsters.push_back(MakeMonster(x));
    MergeShotOrbitContainer* container = Merge(MakeTrap(), glm::vec3(-1.0f, 0.0f, 0.0f), 1);
    ASSERT_NE(container, nullptr);
    StepSeconds(4.0);

    for (size_t i = 0; i < monsters.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(monsters[i]->hits.size(), c.damage[i].size());
        for (size_t h = 0; h < c.damage[i].size(); ++h) {
            const GD::DamagableData& hit = monsters[i]->hits[h];
            EXPECT_FLOAT_EQ(hit.damage, c.damage[i][h]);
            EXPECT_EQ(hit.dmgType, GD::DmgType::userSkill);
            EXPECT_EQ(hit.fxType, GD::FxType::normal);
            EXPECT_EQ(hit.rangeType, GD::RangeType::range);
        }
    }
    EXPECT_EQ(ShotsInPool(), 4u);  // the shot and its jumps all went back
    EXPECT_EQ(ContainersInPool(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Chains, MergeShotChainTest,
    ::testing::Values(
        // From the second monster the first is nearer, but it was aimed at already.
        ChainCase{"SkipsTheMonsterAlreadyAimedAt", {0.0f, 2.0f, 5.0f}, {{10.0f}, {9.0f}, {8.1f}}},
        ChainCase{"NoOneLeftToJumpTo", {0.0f, 2.0f}, {{10.0f}, {9.0f}}},
        ChainCase{"NotBeyondFourUnits", {0.0f, 4.5f}, {{10.0f}, {}}},
        ChainCase{"AtMostTwoJumps", {0.0f, 2.0f, 4.0f, 5.0f}, {{10.0f}, {9.0f}, {8.1f}, {}}}),
    [](const ::testing::TestParamInfo<ChainCase>& info) { return std::string(info.param.name); });

TEST_F(MergeShotOrbitTest, ADeadTargetTakesNothingButTheShotStillJumps) {
    ShotMonster* first = MakeMonster(0.0f);
    ShotMonster* second = MakeMonster(2.0f);
    MergeShotOrbitContainer* container = Merge(MakeTrap(), glm::vec3(-5.0f, 0.0f, 0.0f), 1);
    ASSERT_NE(container, nullptr);
    harness.StepFrames(kSecond + 2);  // on its way: 5 units at 15 per second
    ASSERT_EQ(Circling(*container), 0u);
    first->alive = false;
    StepSeconds(2.0);
    EXPECT_TRUE(first->hits.empty());
    ASSERT_EQ(second->hits.size(), 1u);
    EXPECT_FLOAT_EQ(second->hits[0].damage, 9.0f);
}

TEST_F(MergeShotOrbitTest, SellingTheTrapTakesTheCirclingShotsAndLetsTheFlyingOneHit) {
    ShotMonster* monster = MakeMonster(5.0f);
    SoldTrap* trap = MakeTrap();
    MergeShotOrbitContainer* container = Merge(trap, glm::vec3(-5.0f, 0.0f, 0.0f), 3);
    ASSERT_NE(container, nullptr);
    harness.StepFrames(kSecond + 2);  // one shot on its 10-unit way, two circling
    ASSERT_EQ(Circling(*container), 2u);
    const size_t pooledBefore = ShotsInPool();

    trap->Recycle();
    EXPECT_EQ(Circling(*container), 0u);
    EXPECT_EQ(container->bullets.size(), 1u);
    EXPECT_EQ(ShotsInPool(), pooledBefore + 2);
    EXPECT_FALSE(container->isRecycled());

    EXPECT_TRUE(harness.StepUntil(kSecond, [&] { return !monster->hits.empty(); }));
    EXPECT_EQ(monster->hits.size(), 1u);
    EXPECT_TRUE(container->isRecycled());  // its last shot is gone
    StepSeconds(3.0);
    EXPECT_EQ(monster->hits.size(), 1u);  // no shot was left to leave later
}

TEST_F(MergeShotOrbitTest, SellingBeforeAnyShotLeftTakesTheContainerBackToo) {
    MakeMonster(4.0f);
    SoldTrap* trap = MakeTrap();
    MergeShotOrbitContainer* container = Merge(trap, glm::vec3(0.0f), 2);
    ASSERT_NE(container, nullptr);
    harness.StepFrames(kSecond / 2);
    trap->Recycle();
    EXPECT_TRUE(container->isRecycled());
    EXPECT_FALSE(container->generateCo.IsRunning());
    EXPECT_EQ(ContainersInPool(), 1u);
    EXPECT_EQ(ShotsInPool(), 4u);
}

// A container back in its pool lets go of its trap: when the pool hands it to the next merge, the
// earlier trap's sale must not take that merge's shots.
TEST_F(MergeShotOrbitTest, AReusedContainerIgnoresTheSaleOfAnEarlierMergesTrap) {
    ShotMonster* monster = MakeMonster(0.0f);
    SoldTrap* earlier = MakeTrap();
    MergeShotOrbitContainer* first = Merge(earlier, glm::vec3(-1.0f, 0.0f, 0.0f), 1);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(harness.StepUntil(3 * kSecond, [&] { return first->isRecycled(); }));
    EXPECT_EQ(monster->hits.size(), 1u);
    EXPECT_TRUE(earlier->onRecycle.Empty());
    EXPECT_EQ(first->listenedTrap(), nullptr);

    monster->alive = false;  // the next merge's shots stay circling
    SoldTrap* later = MakeTrap();
    MergeShotOrbitContainer* second = Merge(later, glm::vec3(2.0f, 0.0f, 0.0f), 2);
    ASSERT_EQ(second, first);  // the one pooled container again
    earlier->Recycle();
    EXPECT_EQ(Circling(*second), 2u);

    later->Recycle();
    EXPECT_EQ(Circling(*second), 0u);
    EXPECT_TRUE(second->isRecycled());
}

// The stage's end stops the container's routines wherever they are: no shot leaves after it
// (a shot already flying still lands).
struct StageEndCase {
    const char* name;
    double endAt;         // seconds after the merge
    bool monsterAtStart;  // else it only comes after the end
    size_t hits;
};

class MergeShotStageEndTest : public MergeShotWorld, public ::testing::WithParamInterface<StageEndCase> {};

TEST_P(MergeShotStageEndTest, NoShotLeavesAfterTheStageEnded) {
    const StageEndCase& c = GetParam();
    ShotMonster* monster = c.monsterAtStart ? MakeMonster(5.0f) : nullptr;
    MergeShotOrbitContainer* container = Merge(MakeTrap(), glm::vec3(-5.0f, 0.0f, 0.0f), 3);
    ASSERT_NE(container, nullptr);
    StepSeconds(c.endAt);
    stage->state = StageBase::State::End;
    if (monster == nullptr) monster = MakeMonster(5.0f);
    StepSeconds(5.0);
    EXPECT_EQ(monster->hits.size(), c.hits);
    EXPECT_FALSE(container->generateCo.IsRunning());
    EXPECT_FALSE(container->shootCo.IsRunning());
}

INSTANTIATE_TEST_SUITE_P(Moments, MergeShotStageEndTest,
                         ::testing::Values(StageEndCase{"WhileCircling", 0.5, true, 0},
                                           StageEndCase{"BetweenShots", 1.5, true, 1},
                                           StageEndCase{"WhileLookingForAMonster", 1.5, false, 0}),
                         [](const ::testing::TestParamInfo<StageEndCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace mergeshottest
