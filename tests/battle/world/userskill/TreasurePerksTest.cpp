// The treasure perks: retrieval after a cleared wave (nearest by the way first, never a treasure
// already flying back, each absorbed once by the room), and the curse and weight on a carrier.
#include <gtest/gtest.h>

#include <vector>

#include "battle/world/BattleEntity.h"
#include "battle/world/Buff/BuffBase.h"
#include "battle/world/BuffContainer.h"
#include "battle/world/Monster.h"
#include "battle/world/userskill/UserSkillWorld.h"

namespace userskilltest {
namespace {

class RetrieveTest : public UserSkillWorld {
protected:
    RetrieveTest() {
        auto* spawner = engine::Object::Create("spawner")->AddComponent<TreasureRoomSpawner>();
        room = spawner->GenerateTreasureRoom(At(1, 3), 5);
        stage->treasureRoom = room;
        room->trCount = 1;  // four taken out
    }
    // A loose treasure lying on floor 1 at x.
    Treasure* Loose(float x) {
        Treasure* treasure =
            PoolFactory::GenerateTreasure<Treasure>(Treasure::TEMPLATE, holders->treasureHolder.Get());
        EXPECT_NE(treasure, nullptr);
        if (treasure == nullptr) return nullptr;
        treasure->Activate();
        stageMan->GenerateUnit(treasure);
        treasure->SetPosition(glm::vec3(x, 4.0f, 0.0f));
        treasure->floor = 1;
        return treasure;
    }
    void SetCount(float count) { perks->data.stats.Set(USStat::TrRetrieveCount, count); }

    TreasureRoom* room = nullptr;
};

TEST_F(RetrieveTest, TreasuresInFlightAreLeftOutSoEachIsAbsorbedOnce) {
    ASSERT_NE(room, nullptr);
    Treasure* left = Loose(-2.0f);
    Treasure* middle = Loose(0.0f);
    Treasure* right = Loose(2.0f);
    SetCount(2.5f);

    // On floor 1 the way runs right to left: the rightmost lies nearest to the start point.
    EXPECT_TRUE(perks->DoTreasureRetrieve());
    EXPECT_TRUE(right->IsRetrieving());
    EXPECT_TRUE(middle->IsRetrieving());
    EXPECT_FALSE(left->IsRetrieving());

    // A second clear while those two still fly sends only the one left.
    EXPECT_TRUE(perks->DoTreasureRetrieve());
    EXPECT_TRUE(left->IsRetrieving());

    harness.StepSeconds(2.5);
    EXPECT_EQ(room->trCount, 4);
    EXPECT_TRUE(stage->cUnit.treasures.empty());
}

TEST_F(RetrieveTest, NoCountMeansNoRetrievalAndAnEmptyMapStillCountsAsActing) {
    Loose(0.0f);
    SetCount(0.9f);
    EXPECT_FALSE(perks->DoTreasureRetrieve());

    RetrieveTest::SetCount(3.0f);
    EXPECT_TRUE(perks->DoTreasureRetrieve());  // one treasure for three retrievals
    harness.StepSeconds(2.5);
    EXPECT_EQ(room->trCount, 2);
    EXPECT_TRUE(perks->DoTreasureRetrieve());  // none left
    harness.StepSeconds(2.5);
    EXPECT_EQ(room->trCount, 2);
}

TEST_F(RetrieveTest, ACarrierIsCursedAndWeighedDownOnlyByTheStatsSet) {
    engine::Object* object = engine::Object::Create("monster");
    auto* battle = object->AddComponent<BattleEntity>();
    battle->buffContainer = object->AddComponent<BuffContainer>();
    auto* monster = object->AddComponent<Monster>();
    monster->battle = battle;
    battle->buffContainer->Init(monster);
    Treasure* treasure = Loose(0.0f);

    EXPECT_EQ(perks->DoTrDamage(monster, treasure), nullptr);
    EXPECT_EQ(perks->DoTrSlow(monster, treasure), nullptr);

    perks->data.stats.Set(USStat::TrAtk, 4.0f);
    perks->data.stats.Set(USStat::TrAtkTickTime, 0.5f);
    perks->data.stats.Set(USStat::TrMovSpdDown, 30.0f);
    Buff::BuffBase* curse = perks->DoTrDamage(monster, treasure);
    ASSERT_NE(curse, nullptr);
    EXPECT_EQ(curse->data.kind, Buff::Kind::DmgTr);
    EXPECT_EQ(curse->data.bufTags, Buff::BuffTag::None);
    EXPECT_EQ(curse->data.user.Get(), treasure);
    EXPECT_FLOAT_EQ(curse->data.power, 4.0f);
    EXPECT_FLOAT_EQ(curse->data.tick, 0.5f);
    EXPECT_FLOAT_EQ(curse->data.duration, 0.0f);
    Buff::BuffBase* weight = perks->DoTrSlow(monster, treasure);
    ASSERT_NE(weight, nullptr);
    EXPECT_EQ(weight->data.kind, Buff::Kind::SlowTr);
    EXPECT_FLOAT_EQ(weight->data.power, 30.0f);
    EXPECT_FLOAT_EQ(weight->data.tick, 0.0f);
    EXPECT_EQ(battle->buffContainer->buffs.size(), 2u);
}

}  // namespace
}  // namespace userskilltest
