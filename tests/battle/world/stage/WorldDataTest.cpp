// The world of each stage mode (theme, block number, treasure count) and the start mana the
// stage's mana rules give a chapter stage.
#include "battle/world/WorldData.h"

#include <gtest/gtest.h>

#include "battle/hud/ManaInfo.h"
#include "data/save/LocalData.h"
#include "data/save/UserDataMan.h"
#include "data/tables/Chapter.h"
#include "data/tables/Rules.h"
#include "data/tables/Stage.h"
#include "data/tables/TableMan.h"
#include "engine/testing/Harness.h"

namespace {

// Fixture for the world and mana checks. The harness is a member, so it is already constructed
// when the constructor body loads the client tables and then opens the save; the tests read
// expected values from those same tables and keep chapter and stage in the save's cache.
class WorldDataTest : public ::testing::Test {
protected:
    WorldDataTest() {
        Tables::TableMan::Load(Tables::RefKind::Client, false);
        LocalData::In().Open("UserData");
    }
    static int32_t TreasureCount() { return Tables::Rules::Db().data.treasureCount; }

    engine::testing::Harness harness;
};

TEST_F(WorldDataTest, EachModeGivesItsThemeAndTreasureCountAndKeepsTheBlockNumber) {
    // With a rules count of 1 the Infinite and Tutorial rows would expect the same number as
    // Defense and Invasion, and the table could no longer tell the rules' count from a fixed one.
    ASSERT_GT(TreasureCount(), 1) << "the shipped rules should hold more than the PVP room's one treasure";
    struct Case {
        StageMode mode;
        int32_t block;
        ThemeKind theme;
        int32_t treasures;
    };
    const Case cases[] = {
        {StageMode::Defense, 0, ThemeKind::Defense, 1},
        {StageMode::Invasion, 0, ThemeKind::Invasion, 1},
        {StageMode::Infinite, 2, ThemeKind::Infinite, TreasureCount()},
        {StageMode::Tutorial, 1, ThemeKind::Chapter_1, TreasureCount()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::ToString(c.mode));
        const WorldData data = WorldData::New(c.mode, c.block);
        EXPECT_EQ(data.theme, c.theme);
        EXPECT_EQ(data.mantleBlockNo, c.block);
        EXPECT_EQ(data.maxTrCount, c.treasures);
    }
    // The error line would show that one of the four modes fell through to the fallback, even if
    // its values happened to match.
    EXPECT_FALSE(harness.LogLines().Contains("잘못된 StageMode"));
}

TEST_F(WorldDataTest, AChapterTakesTheThemeOfTheSavedChapter) {
    // A chapter whose theme is not the first one, so that a fallback cannot pass for the answer.
    const Tables::Chapter::Data* chosen = nullptr;
    // The null check keeps the first match, as the loop runs on over the remaining rows.
    for (const auto& [id, row] : Tables::Chapter::Db().data)
        if (row.themeKind != ThemeKind::Chapter_1 && chosen == nullptr) chosen = &row;
    ASSERT_NE(chosen, nullptr) << "the shipped chapters should use more than one theme";
    UserDataMan::cacheData()->ChangeChapter(chosen->id);
    ASSERT_EQ(UserDataMan::cacheData()->chapterId(), chosen->id);

    const WorldData data = WorldData::New(StageMode::Chapter, 4);
    EXPECT_EQ(data.theme, chosen->themeKind);
    EXPECT_EQ(data.mantleBlockNo, 4);
    EXPECT_EQ(data.maxTrCount, TreasureCount());
}

TEST_F(WorldDataTest, AnUnknownModeIsLoggedAndGivesTheFirstThemeAndOneTreasure) {
    const WorldData data = WorldData::New(StageMode::None, 3);
    EXPECT_EQ(data.theme, ThemeKind::Chapter_1);
    EXPECT_EQ(data.mantleBlockNo, 3);
    EXPECT_EQ(data.maxTrCount, 1);
    // A single New call must log the error exactly twice, with None printed as -1.
    EXPECT_EQ(harness.LogLines().Count(engine::LogLevel::Error, "잘못된 StageMode -1"), 2u);
}

TEST_F(WorldDataTest, AChapterStageStartsWithTheManaOfItsRow) {
    // The start stage has to be set first, since the expected row is looked up by the cached
    // stageId.
    UserDataMan::cacheData()->SetStartStage();
    const Tables::Stage::Data* row = Tables::Stage::Get(UserDataMan::cacheData()->stageId);
    ASSERT_NE(row, nullptr);
    const ManaInfo info = ManaInfo::New(StageMode::Chapter, 1);
    EXPECT_EQ(info.startMana, row->startMana);
    EXPECT_EQ(info.maxMana, Tables::Rules::Db().data.maxMana);
    EXPECT_EQ(info.tickMana, 0);
}

}  // namespace
