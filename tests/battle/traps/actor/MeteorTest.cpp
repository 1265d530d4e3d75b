// The meteor perk: the drop loop's timing and band, the impact, the restart on a raise of the
// perk, and the loop's end with the stage or the spawner.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/traps/actor/ReaperMeteorWorld.h"
#include "data/tables/GameConfig.h"
#include "engine/core/Time.h"

namespace reapertest {
namespace {

class MeteorTest : public ReaperMeteorWorld {
protected:
    // Where the meteor will land: it starts 5 up and 5 right of its impact point.
    static glm::vec3 ImpactOf(const MeteorBullet& meteor) { return meteor.posStart() - glm::vec3(5.0f, 5.0f, 0.0f); }
    size_t Aims() const { return perks->Count(UserSkillKind::Meteor); }
};

TEST_F(MeteorTest, AMeteorFallsAfterTheWaitAndTheAimAndHitsEveryColliderInItsBox) {
    MeteorSpawner* spawner = MakeMeteor(20.0f, 1.0f, 1.0f);
    ASSERT_NE(spawner, nullptr);
    const double start = engine::Time::Elapsed();

    ASSERT_TRUE(harness.StepUntil(24, [&] { return Aims() == 1; }));
    EXPECT_NEAR(engine::Time::Elapsed() - start, 1.0, kStep + 1e-9);
    EXPECT_TRUE(Meteors().empty());

    ASSERT_TRUE(harness.StepUntil(40, [&] { return !Meteors().empty(); }));
    EXPECT_NEAR(engine::Time::Elapsed() - start, 3.0, kStep + 1e-9);
    MeteorBullet* meteor = Meteors().front();
    const glm::vec3 impact = ImpactOf(*meteor);
    EXPECT_FLOAT_EQ(impact.y, spawner->groundHeight);
    EXPECT_LE(std::abs(impact.x), GameConfig::InOrDefault().meteorWidth);

    combattest::CombatMonster* near = MakeMonster(impact.x, 200.0f);
    combattest::CombatMonster* twin = MakeMonster(impact.x + 0.5f, 200.0f);
    twin->Owner()->AddComponent<engine::BoxCollider>(glm::vec2(0.4f, 0.4f), glm::vec2(0.0f, 0.8f), true);
    combattest::CombatMonster* far = MakeMonster(impact.x + 3.0f, 200.0f);
    ASSERT_TRUE(harness.StepUntil(32, [&] { return meteor->isRecycled(); }));

    // 20 % of MaxHp per collider in the box, as user-skill damage.
    EXPECT_FLOAT_EQ(Hp(*near), 160.0f);
    EXPECT_FLOAT_EQ(Hp(*twin), 120.0f);
    EXPECT_FLOAT_EQ(Hp(*far), 200.0f);

    // The loop goes on with the next wait.
    ASSERT_TRUE(harness.StepUntil(24, [&] { return Aims() == 2; }));
}

TEST_F(MeteorTest, RaisingThePerkRestartsTheLoopFromAFullWait) {
    MeteorSpawner* spawner = MakeMeteor(20.0f, 2.0f, 2.0f);
    ASSERT_NE(spawner, nullptr);
    harness.StepSeconds(1.5);
    ASSERT_EQ(Aims(), 0u);

    // What the perk manager does at the next level.
    spawner->Set(30.0f, 2.0f, 2.0f);
    spawner->Activate();
    const double raised = engine::Time::Elapsed();
    harness.StepSeconds(1.875);  // past the old loop's 2 s, short of the new one's
    EXPECT_EQ(Aims(), 0u);
    ASSERT_TRUE(harness.StepUntil(8, [&] { return Aims() == 1; }));
    EXPECT_GE(engine::Time::Elapsed() - raised, 2.0);
    EXPECT_TRUE(spawner->IsLooping());
}

TEST_F(MeteorTest, TheStageEndStopsTheLoopAndAFallingMeteorHarmsNoOne) {
    MeteorSpawner* spawner = MakeMeteor(20.0f, 1.0f, 1.0f);
    ASSERT_NE(spawner, nullptr);
    ASSERT_TRUE(harness.StepUntil(56, [&] { return !Meteors().empty(); }));
    MeteorBullet* meteor = Meteors().front();
    combattest::CombatMonster* monster = MakeMonster(ImpactOf(*meteor).x, 200.0f);

    stage->state = StageBase::State::End;
    ASSERT_TRUE(harness.StepUntil(32, [&] { return meteor->isRecycled(); }));
    EXPECT_FLOAT_EQ(Hp(*monster), 200.0f);

    harness.StepSeconds(6.0);
    EXPECT_EQ(Aims(), 1u);
    EXPECT_TRUE(Meteors().empty());
    EXPECT_FALSE(spawner->IsLooping());
}

TEST_F(MeteorTest, AFinishedSpawnerDropsNoMore) {
    MeteorSpawner* spawner = MakeMeteor(20.0f, 1.0f, 1.0f);
    ASSERT_NE(spawner, nullptr);
    harness.StepSeconds(0.5);
    spawner->Fin();  // the perk manager's clearing at the stage's end
    harness.StepSeconds(4.0);
    EXPECT_EQ(Aims(), 0u);
    EXPECT_TRUE(Meteors().empty());
    EXPECT_FALSE(spawner->IsLooping());
}

}  // namespace
}  // namespace reapertest
