// The player-data rules: booking stage results, asset changes reported to the condition bus,
// open stages and cards, and the start-up fix-ups after a version change (tutorials marked from
// their progress and card presents given again, for saves without a stored app version only).
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "data/rules/UnlockMan.h"
#include "data/save/SaveTestFixture.h"
#include "data/save/UserDataMan.h"

namespace {

using savetest::SaveTest;

class UserDataManTest : public SaveTest {
protected:
    UserDataManTest() { UserDataMan::data().Open("UserData"); }
    UserData::PlayInfo& Play() { return *UserDataMan::data().playInfo(); }
    UserData::Cards& OwnedCards() { return *UserDataMan::data().cards(); }
    UserData::Stages& Results() { return *UserDataMan::data().stages(); }
    UserData::Asset& Assets() { return *UserDataMan::data().asset(); }
};

TEST_F(UserDataManTest, StageClearBooksStarsTheBestStageAndTheGainedStars) {
    struct Case {
        const char* name;
        const char* stageId;
        std::optional<int32_t> savedBefore;  // the stage's record before the result; none: never ended
        int32_t starCount;
        int32_t savedAfter;
        const char* bestStage;  // best normal stage afterwards (it starts at normal_1_1)
        int32_t starsGained;
    };
    const Case cases[] = {
        {"first 3-star win", "normal_1_2", std::nullopt, 3, 3, "normal_1_2", 3},
        {"a later 2-star win", "normal_1_2", 3, 2, 3, "normal_1_1", 0},
        {"a better win", "normal_1_2", 1, 3, 3, "normal_1_1", 2},
        {"a loss at a stage never won", "normal_1_3", std::nullopt, 0, 0, "normal_1_3", 0},
        {"a first win after a loss", "normal_1_3", 0, 2, 2, "normal_1_3", 2},
        {"the tutorial stage", "normal_1_0", std::nullopt, 3, 0, "normal_1_0", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserDataMan::data().ResetAllData();
        Play().UpdateBestStage(ChapterDiffKind::normal, "normal_1_1");
        if (c.savedBefore) Results().AddStage(c.stageId, *c.savedBefore);

        UserDataMan::StageClear(c.stageId, c.savedBefore.value_or(0), c.starCount);
        ASSERT_TRUE(Results().EverPlayedBefore(c.stageId));
        EXPECT_EQ(Results().GetStarCount(c.stageId), c.savedAfter);
        EXPECT_EQ(Play().GetBestStage(ChapterDiffKind::normal), c.bestStage);
        EXPECT_EQ(Assets().star(), c.starsGained);
        EXPECT_EQ(Play().progress.Get("Star_0_"), static_cast<uint64_t>(c.starsGained));
    }
}

TEST_F(UserDataManTest, StageClearOfAStageTheTablesLackBooksNothing) {
    UserDataMan::StageClear("normal_9_9", 0, 3);
    EXPECT_TRUE(Results().Empty());
    EXPECT_EQ(Assets().star(), 0);
    EXPECT_TRUE(Logged("StageClear of unknown stage normal_9_9: nothing booked"));
}

TEST_F(UserDataManTest, AssetChangesAreReportedAndSaturateInsteadOfWrapping) {
    UserDataMan::AddAsset(UserData::AssetKind::gold, 100);
    UserDataMan::SubAsset(UserData::AssetKind::diamond, 50, "Card_Upgrade", "c001");
    UserDataMan::AddAsset("pvpBoxKey", 2);
    EXPECT_EQ(Assets().gold(), 600);
    EXPECT_EQ(Assets().diamond(), -20);  // spending is not checked here
    EXPECT_EQ(Assets().pvpBoxKey(), 2);
    EXPECT_EQ(Play().progress.Get("Gold_0_"), 100u);
    EXPECT_EQ(Play().progress.Get("Diamond_1_"), 50u);
    EXPECT_EQ(Play().progress.progress.Count(), 2u);  // a PVP box key is no condition

    Assets().SetGold(INT32_MAX - 5);
    UserDataMan::AddAsset(UserData::AssetKind::gold, 10);
    EXPECT_EQ(Assets().gold(), INT32_MAX);
    EXPECT_TRUE(Logged("gold would reach 2147483652: held at 2147483647"));
    Assets().SetKey(INT32_MIN + 1);
    UserDataMan::SubAsset(UserData::AssetKind::key, 3, "Stage", "normal_1_1");
    EXPECT_EQ(Assets().key(), INT32_MIN);
}

TEST_F(UserDataManTest, AStageIsOpenInAnOpenChapterFirstOrAfterTheStageBeforeWasWon) {
    EXPECT_TRUE(UserDataMan::IsUnlockStage("normal_1_1"));  // no result needed
    EXPECT_FALSE(UserDataMan::IsUnlockStage("normal_1_2"));
    UserDataMan::StageClear("normal_1_1", 0, 0);
    EXPECT_FALSE(UserDataMan::IsUnlockStage("normal_1_2"));  // lost
    UserDataMan::StageClear("normal_1_1", 0, 1);
    EXPECT_TRUE(UserDataMan::IsUnlockStage("normal_1_2"));
    EXPECT_FALSE(UserDataMan::IsUnlockStage("normal_2_1"));  // chapter 2 is not open
    EXPECT_FALSE(UserDataMan::IsUnlockStage("normal_9_9"));
    Play().progress.Set("Stage_1_normal_1_3", 1);  // opens chapter 2 at the next rebuild
    UnlockMan::In()->CheckAlreayUnlocks();
    EXPECT_TRUE(UserDataMan::IsUnlockStage("normal_2_1"));

    EXPECT_TRUE(UserDataMan::IsUnlockCard("c004"));
    EXPECT_EQ(UserDataMan::GetUnlockCards().size(), 6u);
}

TEST_F(UserDataManTest, ANewPlayersFirstBootChangesNothingAndTheNextBootRunsNothing) {
    const std::string before = UserDataMan::data().ToJson();
    UserDataMan::VersionMatchProcess("1.0.0");
    EXPECT_EQ(UserDataMan::data().ToJson(), before);
    UserDataMan::cacheData()->UpdateVersion("1.0.0");
    EXPECT_EQ(UserDataMan::cacheData()->version, "1.0.0");

    Play().progress.Set("Stage_0_normal_1_0", 1);  // would be marked if the fix-ups ran again
    UserDataMan::VersionMatchProcess("1.0.0");
    EXPECT_TRUE(Play().playedTutorials.empty());
}

TEST_F(UserDataManTest, ASaveFromBeforeVersionsGetsItsTutorialsMarkedAndLostCardPresentsOnce) {
    Play().progress.Set("Stage_0_normal_1_0", 2);  // tuto_stage's condition, with a target
    Play().progress.Set("PlayTime_0_", 60);        // research's condition, without one
    Play().SetReceivePresent("present_card");      // c005, never owned
    Play().SetReceivePresent("present_owned");     // c001, a start card
    Play().SetReceivePresent("present_gold");      // not a card

    UserDataMan::VersionMatchProcess("1.0.0");
    EXPECT_EQ(Play().playedTutorials, (std::vector<std::string>{"tuto_stage", "research"}));
    EXPECT_EQ(OwnedCards().GetTotalCount("c005"), 2);
    EXPECT_EQ(OwnedCards().GetTotalCount("c001"), 1);
    EXPECT_FALSE(OwnedCards().IsHave("c006"));  // present_later was never received

    UserDataMan::ReCheckTutorialProgress();
    UserDataMan::GiveUnMatchedPresent();
    EXPECT_EQ(Play().playedTutorials.size(), 2u);
    EXPECT_EQ(OwnedCards().GetTotalCount("c005"), 2);  // owned now: not given twice
}

TEST_F(UserDataManTest, AnotherStoredVersionRunsNoFixUp) {
    UserDataMan::cacheData()->version = "0.9.0";
    Play().progress.Set("Stage_0_normal_1_0", 1);
    UserDataMan::VersionMatchProcess("1.0.0");
    EXPECT_TRUE(Play().playedTutorials.empty());
}

}  // namespace
