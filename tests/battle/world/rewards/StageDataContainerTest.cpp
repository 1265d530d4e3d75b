// The battle counters: level-ups paid out of gathered experience, the card events they count
// while listening, and the resets of a new battle.
#include "battle/world/StageDataContainer.h"

#include <gtest/gtest.h>

#include "data/tables/Constant.h"
#include "data/tables/SkillLv.h"
#include "data/tables/TableMan.h"
#include "engine/testing/Harness.h"
#include "foundation/DevelopeCommon/Broadcaster.h"

namespace {

using CardEvents = DevelopeCommon::Broadcaster<std::string>;

class StageDataContainerTest : public ::testing::Test {
protected:
    StageDataContainerTest() {
        Tables::TableMan::Load(Tables::RefKind::Client, false);
    }
    static void SendCards() {
        for (const char* name : {Constant::Event::BuildCard, Constant::Event::MergeCard, Constant::Event::TrashCard})
            CardEvents::SendEvent(name, std::string("c_blade"), DevelopeCommon::TypeOfMessage::dontRequireReceiver);
    }

    engine::testing::Harness harness;
};

TEST_F(StageDataContainerTest, ExperienceForTwoLevelsGivesTwoLevelUpsAndKeepsTheRest) {
    ASSERT_GE(Tables::SkillLv::MAX_LV(), 3);
    StageDataContainer data;
    data.Init();
    const int32_t first = Tables::SkillLv::GetReqExp(1);
    const int32_t second = Tables::SkillLv::GetReqExp(2);
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);

    EXPECT_EQ(data.GetExp(first - 1), 0);
    EXPECT_EQ(data.lv, 1);
    EXPECT_FLOAT_EQ(data.GetExpFillAmt(), static_cast<float>(first - 1) / static_cast<float>(first));
    EXPECT_EQ(data.GetExp(1 + second + 3), 2);
    EXPECT_EQ(data.lv, 3);
    EXPECT_EQ(data.exp, 3);
    EXPECT_EQ(data.maxExp(), Tables::SkillLv::GetReqExp(3));
}

TEST_F(StageDataContainerTest, LevelsStopAtTheTableEndAndAtALevelThatNeedsNothing) {
    StageDataContainer data;
    data.Init();
    // Far more than every level needs: the levels end at the table's end, no hang, no throw.
    const int32_t gained = data.GetExp(1 << 28);
    EXPECT_EQ(data.lv, 1 + gained);
    EXPECT_LE(data.lv, Tables::SkillLv::MAX_LV() + 1);

    auto& rows = const_cast<Tables::SkillLvDataSet&>(Tables::SkillLv::Db()).data;
    rows[0].reqExp = 0;
    StageDataContainer broken;
    broken.Init();
    EXPECT_EQ(broken.GetExp(5), 0);
    EXPECT_EQ(broken.lv, 1);
    EXPECT_FLOAT_EQ(broken.GetExpFillAmt(), 0.0f);
}

TEST_F(StageDataContainerTest, CardEventsCountOnlyWhileListeningAndInitResetsTheBattle) {
    StageDataContainer data;
    data.Init();
    SendCards();
    SendCards();
    data.GetGold(5);
    data.GetGold(2);
    data.GetKey(3);
    EXPECT_EQ(data.buildCardCount, 2);
    EXPECT_EQ(data.mergeCardCount, 2);
    EXPECT_EQ(data.trashCount, 2);
    EXPECT_EQ(data.getGold, 7);
    EXPECT_EQ(data.getKey, 3);

    data.Fin();
    SendCards();
    EXPECT_EQ(data.buildCardCount, 2);

    // A second Init listens once, not twice; merges are not reset by it.
    data.Init();
    data.Init();
    SendCards();
    EXPECT_EQ(data.buildCardCount, 1);
    EXPECT_EQ(data.trashCount, 1);
    EXPECT_EQ(data.mergeCardCount, 3);
    EXPECT_EQ(data.getGold, 0);
    EXPECT_EQ(data.getKey, 0);
    EXPECT_EQ(data.lv, 1);
}

TEST_F(StageDataContainerTest, ADestroyedContainerHearsNoMoreEvents) {
    {
        StageDataContainer data;
        data.Init();
    }
    // A listener left behind would be called on the freed container (the sanitizer build sees it).
    SendCards();
}

}  // namespace
