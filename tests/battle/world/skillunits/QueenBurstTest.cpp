// The queen's burst: its zones are swept one after another, 0.25 s apart, ahead of the way the
// queen faces; each object on the target layer is hit once per burst however many zones it lies
// in; the unit goes back to its pool when its particles end, and a recycle stops the sweep.
#include <gtest/gtest.h>

#include "SkillUnitWorld.h"
#include "battle/world/SkillUnit/QueenBurst.h"

namespace skillunittest {
namespace {

constexpr const char* kQuake = "sk_m221_quake";  // prefabName "QueenBurst"
constexpr int kLayer = QueenBurst::kTargetLayer;

class QueenBurstTest : public SkillUnitWorld {
protected:
    QueenBurst* Burst(SkillMonster* queen) {
        return Cast<QueenBurst>("QueenBurst", Record(kQuake, queen, 120), queen->position());
    }
    static size_t Idle() { return SkillUnitWorld::Idle<Skill>(PoolFactory::SKILL, "QueenBurst"); }
};

TEST_F(QueenBurstTest, SweepsTheZonesInTurnAndHitsEachObjectOncePerBurst) {
    SkillMonster* queen = MakeMonster("m221", glm::vec3(0.0f), 100.0f, 100.0f, 10.0f);
    HitTrap* inTwoZones = MakeTrap(glm::vec3(1.4f, 0.0f, 0.0f), kLayer, "inTwoZones");
    HitTrap* inLastZone = MakeTrap(glm::vec3(3.5f, 0.0f, 0.0f), kLayer, "inLastZone");
    HitTrap* otherLayer = MakeTrap(glm::vec3(0.7f, 0.0f, 0.0f), 0, "otherLayer");
    HitTrap* behind = MakeTrap(glm::vec3(-1.4f, 0.0f, 0.0f), kLayer, "behind");

    QueenBurst* burst = Burst(queen);
    ASSERT_NE(burst, nullptr);
    ASSERT_EQ(burst->cols.size(), 3u);
    ASSERT_EQ(inTwoZones->hits.size(), 1u);              // the first zone at once
    EXPECT_FLOAT_EQ(inTwoZones->hits[0].damage, 12.0f);  // attack 10 x 120 %
    EXPECT_EQ(inTwoZones->hits[0].attacker.Get(), burst->Owner());
    EXPECT_EQ(inTwoZones->hits[0].fxType, GD::FxType::none);
    EXPECT_EQ(inTwoZones->hits[0].rangeType, GD::RangeType::melee);

    harness.StepFrames(6);  // 0.375 s: the second zone has been swept, the third not yet
    EXPECT_EQ(inTwoZones->hits.size(), 1u);
    EXPECT_TRUE(inLastZone->hits.empty());
    ASSERT_TRUE(harness.StepUntil(4, [&] { return !inLastZone->hits.empty(); }));

    ASSERT_TRUE(harness.StepUntil(200, [] { return Idle() == 1u; }));
    EXPECT_EQ(inTwoZones->hits.size(), 1u);
    EXPECT_EQ(inLastZone->hits.size(), 1u);
    EXPECT_TRUE(otherLayer->hits.empty());
    EXPECT_TRUE(behind->hits.empty());
}

TEST_F(QueenBurstTest, FacesItsQueenEachUseAndHitsAgainInANewBurst) {
    SkillMonster* queen = MakeMonster("m221", glm::vec3(0.0f));
    HitTrap* left = MakeTrap(glm::vec3(-1.4f, 0.0f, 0.0f), kLayer, "left");
    HitTrap* right = MakeTrap(glm::vec3(1.4f, 0.0f, 0.0f), kLayer, "right");

    queen->facingRight = false;
    ASSERT_NE(Burst(queen), nullptr);
    ASSERT_TRUE(harness.StepUntil(200, [] { return Idle() == 1u; }));
    EXPECT_EQ(left->hits.size(), 1u);
    EXPECT_TRUE(right->hits.empty());

    // The same pooled unit for a queen facing right: it must not stay mirrored.
    queen->facingRight = true;
    for (size_t burstNo = 1; burstNo <= 2; ++burstNo) {
        SCOPED_TRACE(burstNo);
        QueenBurst* burst = Burst(queen);
        ASSERT_NE(burst, nullptr);
        EXPECT_GT(burst->localScale().x, 0.0f);
        ASSERT_TRUE(harness.StepUntil(200, [] { return Idle() == 1u; }));
        EXPECT_EQ(right->hits.size(), burstNo);
        EXPECT_EQ(left->hits.size(), 1u);
    }
}

TEST_F(QueenBurstTest, ARecycleStopsTheSweep) {
    SkillMonster* queen = MakeMonster("m221", glm::vec3(0.0f));
    HitTrap* inLastZone = MakeTrap(glm::vec3(3.5f, 0.0f, 0.0f), kLayer);
    QueenBurst* burst = Burst(queen);
    ASSERT_NE(burst, nullptr);
    harness.StepFrames(1);
    burst->Recycle();  // as the stage does when it clears its skills
    EXPECT_EQ(Idle(), 1u);
    harness.StepFrames(20);
    EXPECT_TRUE(inLastZone->hits.empty());
    EXPECT_EQ(Idle(), 1u);
}

}  // namespace
}  // namespace skillunittest
