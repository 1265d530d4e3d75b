// Spawning: the entrance by locate kind, the scale, the stats and the registration, and the
// monster ids and wave rows the tables lack.
#include <gtest/gtest.h>

#include "battle/world/rewards/RewardWorld.h"
#include "data/tables/Wave.h"

namespace {

using namespace rewardstest;

// Spawns through Logic_Stage as the game does, with rows added by Row. These share one template,
// so the monsters of a test compete for the same two preloaded copies.
class SpawnMonsterTest : public RewardWorld {
protected:
    // The base constructor has already prepared the scene, so the holders exist. The two entrances
    // differ in height alone, which is enough to tell land from sky.
    SpawnMonsterTest() {
        stageMan->holders->monsterSpawnLand->Tf().SetPosition(kLand);
        stageMan->holders->monsterSpawnSky->Tf().SetPosition(kSky);
    }
    // Needs a monster whose battle entity and stats are set, as they are after a successful spawn.
    static float StatOf(Monster* monster, STAT stat) { return (*monster->battle->stats)[stat]; }
    // An empty wave id means no wave row is applied.
    static Monster* Spawn(const std::string& id, const std::string& wave = {}) {
        return Logic_Stage::In()->SpawnMonster(id, wave);
    }
    static constexpr glm::vec3 kLand{-5.0f, 6.5f, 0.0f};
    static constexpr glm::vec3 kSky{-5.0f, 9.0f, 0.0f};
};

TEST_F(SpawnMonsterTest, LandAndSkyTakeTheirEntrancesAndBothKeepsThePoolPosition) {
    Row("q_land").locate = LocateType::land;
    Row("q_sky").locate = LocateType::sky;
    Row("q_both").locate = LocateType::both;

    Monster* land = Spawn("q_land");
    ASSERT_NE(land, nullptr);
    EXPECT_EQ(land->position(), kLand);
    Monster* sky = Spawn("q_sky");
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(sky->position(), kSky);

    // Back in the pool somewhere else, the instance is taken again for the monster of both.
    sky->SetPosition(glm::vec3(3.0f, -2.0f, 0.0f));
    // Land and sky took both preloaded copies, so this is the one copy waiting when the next
    // monster is spawned.
    sky->Recycle();
    Monster* both = Spawn("q_both");
    // Without the same instance the position check below would prove nothing about what a spawn
    // leaves alone.
    ASSERT_EQ(both, sky);
    EXPECT_EQ(both->position(), glm::vec3(3.0f, -2.0f, 0.0f));
}

TEST_F(SpawnMonsterTest, ASpawnedMonsterIsScaledComputedAndRegistered) {
    Tables::Monster::Data& row = Row("q_big");
    row.prefabSize = 1.5f;
    row.hp = 80.0f;

    Monster* monster = Spawn("q_big");
    ASSERT_NE(monster, nullptr);
    EXPECT_EQ(monster->id, "q_big");
    // Only x and y take the prefab size; z stays 1.
    EXPECT_EQ(monster->localScale(), glm::vec3(1.5f, 1.5f, 1.0f));
    EXPECT_EQ(monster->parent(), &stageMan->holders->monsterHolder->Tf());
    ASSERT_NE(monster->battle->stats, nullptr);
    const float maxHp = StatOf(monster, STAT::MaxHp);
    EXPECT_GT(maxHp, 0.0f);
    // A fresh monster starts at full health.
    EXPECT_FLOAT_EQ(StatOf(monster, STAT::Hp), maxHp);
    EXPECT_EQ(monster->battle->stats->MonsterId(), "q_big");
    ASSERT_EQ(stage->cUnit.monsters.size(), 1u);
    EXPECT_EQ(stage->cUnit.monsters[0].Get(), monster);
}

TEST_F(SpawnMonsterTest, AWaveRowScalesTheStatsAndAMissingOneFallsBackToTheMonsterRow) {
    const auto& waves = Tables::Wave::Db().data;
    ASSERT_GT(waves.Count(), 0u);
    // Takes whichever wave row comes first in the loaded table, so the expected health is worked
    // out from the row itself.
    const Tables::Wave::Data& wave = waves.ElementAt(0).second;
    Row("q_wave").hp = 100.0f;

    Monster* plain = Spawn("q_wave");
    ASSERT_NE(plain, nullptr);
    // The health without a wave is the baseline for both later spawns.
    const float baseHp = StatOf(plain, STAT::MaxHp);
    Monster* waved = Spawn("q_wave", wave.id);
    ASSERT_NE(waved, nullptr);
    // A wave hp of 50, for example, would give a factor of 1.5, and 0 would leave the baseline.
    EXPECT_FLOAT_EQ(StatOf(waved, STAT::MaxHp), baseHp * (wave.hp * 0.01f + 1.0f));  // hp: % added

    // Without its wave row the monster still fights with its own stats rather than none.
    Monster* lost = Spawn("q_wave", "no_such_wave");
    // The third monster alive at once, one more than was preloaded, so the pool has to make
    // another copy.
    ASSERT_NE(lost, nullptr);
    EXPECT_FLOAT_EQ(StatOf(lost, STAT::MaxHp), baseHp);
    EXPECT_FLOAT_EQ(StatOf(lost, STAT::Hp), baseHp);
    EXPECT_TRUE(harness.LogLines().Contains("no_such_wave"));
    EXPECT_EQ(stage->cUnit.monsters.size(), 3u);
}

TEST_F(SpawnMonsterTest, AnUnknownMonsterSpawnsNothing) {
    EXPECT_EQ(Spawn("q_nobody"), nullptr);
    EXPECT_TRUE(harness.LogLines().Contains("Wrong Id q_nobody"));
    EXPECT_TRUE(stage->units.empty());
    // Both preloaded copies are still waiting, so the failed spawn did not take one out and lose
    // it.
    EXPECT_EQ((Idle<Monster>(PoolFactory::MONSTER, kMonsterTemplate)), 2u);
}

}  // namespace
