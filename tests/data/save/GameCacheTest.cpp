// The lobby's stage selection: where it moves after no stage, a first win, a repeated win and a
// loss, and the chapter and difficulty changes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "data/rules/RuntimeCacheMan.h"
#include "data/save/SaveTestFixture.h"
#include "data/save/UserDataMan.h"

namespace {

using savetest::SaveTest;
using WinState = RuntimeCacheMan::WinState;

// Arranges what the lobby's choice depends on, then checks the selected stage id. Cleared stages
// are in the saved stages, wins per stage in the play counts, and the last battle's result in the
// runtime cache, outside the save.
class GameCacheTest : public SaveTest {
protected:
    GameCacheTest() { UserDataMan::data().Open("UserData"); }
    UserData::GameCache& Cache() { return *UserDataMan::cacheData(); }
    UserData::Stages& Results() { return *UserDataMan::data().stages(); }
    Progress& Counts() { return UserDataMan::data().playInfo()->progress; }
};

TEST_F(GameCacheTest, TheLobbyMovesTheSelectionOnlyAfterNoStageOrAFirstWin) {
    struct Case {
        const char* name;
        WinState result;
        uint64_t winsOfTheStage;  // its Stage win count, this result included
        const char* expected;
    };
    // Stages 1 and 2 are cleared, so the highest playable one is normal_1_3. A win count of 1
    // marks the result as the first win and moves there; a count of 2 stays on normal_1_1.
    const Case cases[] = {
        {"no stage played", WinState::None, 0, "normal_1_3"}, {"a first win", WinState::Win, 1, "normal_1_3"},
        {"a repeated win", WinState::Win, 2, "normal_1_1"},   {"a loss", WinState::Lose, 0, "normal_1_1"},
        {"a give-up", WinState::GiveUp, 0, "normal_1_1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Resetting keeps one row's stars and counts out of the next.
        UserDataMan::data().ResetAllData();
        Results().StageClear("normal_1_1", 3);
        Results().StageClear("normal_1_2", 1);
        Counts().Set("Stage_1_normal_1_1", c.winsOfTheStage);
        RuntimeCacheMan::In()->stageResultBefore = c.result;
        Cache().SetStage("normal_1_1");
        Cache().SetStageInLobby();
        EXPECT_EQ(Cache().stageId, c.expected);
    }
}

TEST_F(GameCacheTest, TheTutorialStageGivesWayToTheFirstStage) {
    // Starting from deck 2 makes the switch to deck 1 visible.
    Cache().deckNo = 2;
    Cache().SetTutorialStage();
    EXPECT_TRUE(Cache().IsTutorialScene());
    EXPECT_EQ(Cache().stageId, "normal_1_0");
    EXPECT_EQ(Cache().deckNo, 1);
    RuntimeCacheMan::In()->stageResultBefore = WinState::Win;
    Cache().SetStageInLobby();
    EXPECT_EQ(Cache().stageId, "normal_1_1");
}

TEST_F(GameCacheTest, ChapterAndDifficultyChangesSelectTheirHighestPlayableStage) {
    Results().StageClear("normal_1_1", 2);
    Cache().SetStage("normal_1_1");
    EXPECT_EQ(Cache().chapterId(), "normal_1");
    EXPECT_EQ(Cache().chapterNo(), 1);
    EXPECT_EQ(Cache().stageNo(), 1);
    EXPECT_EQ(Cache().chapterDiff(), ChapterDiffKind::normal);

    Cache().ChangeStageNo(3);
    EXPECT_EQ(Cache().stageId, "normal_1_3");
    Cache().ChangeChapter("normal_2");
    // Nothing is cleared in this chapter, so its first stage is selected.
    EXPECT_EQ(Cache().stageId, "normal_2_1");
    Cache().ChangeDifficulty(ChapterDiffKind::hard);
    EXPECT_EQ(Cache().stageId, "hard_1_1");
    Cache().ChangeChapter("normal_1");
    // Clearing normal_1_1 opens normal_1_2. The earlier choice of normal_1_3 is not remembered,
    // and the chapter id also switches the difficulty back from hard.
    EXPECT_EQ(Cache().stageId, "normal_1_2");
    EXPECT_EQ(Cache().GetHighestStage(), "normal_1_2");
}

}  // namespace
