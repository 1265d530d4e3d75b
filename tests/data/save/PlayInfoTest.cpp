// The play record: condition-key texts and wrapping counts, the counters of one day on the game
// clock, tutorials and presents marked once, best stages and the progress readers.
#include "data/save/PlayInfo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/tables/GameConfig.h"
#include "engine/testing/Harness.h"
#include "foundation/ConvertJsTime.h"
#include "foundation/DateTime.h"
#include "foundation/TimeMan.h"

namespace {

// The key text is kind, number and target joined by underscores. The second underscore stays even
// without a target, which is why an absent and an empty target meet in one record.
TEST(ProgressTest, AnAbsentAndAnEmptyTargetShareOneKeyText) {
    Progress progress;
    EXPECT_EQ(Progress::ConvKey(CondiKey("Stage", 4)), "Stage_4_");
    EXPECT_EQ(Progress::ConvKey(CondiKey("Stage", 4, "")), "Stage_4_");
    EXPECT_EQ(Progress::ConvKey(CondiKey(ConditionKind::Stage, 0, "normal_1_1")), "Stage_0_normal_1_1");
    EXPECT_EQ(Progress::ConvKey(CondiKey(ConditionKind::Pvp, -1)), "Pvp_-1_");

    // The two spellings add 2 and 3 to the same record, so either one reads 5 and the map holds a
    // single entry.
    progress.Add(CondiKey("Stage", 4), 2);
    progress.Add(CondiKey("Stage", 4, ""), 3);
    EXPECT_EQ(progress.Get(CondiKey("Stage", 4)), 5u);
    EXPECT_EQ(progress.Get("Stage", 4, ""), 5u);
    EXPECT_EQ(progress.progress.Count(), 1u);
    // Clearing removes the record instead of setting it to 0; the read afterwards gives 0 because
    // the key is absent.
    progress.Clear(CondiKey("Stage", 4, ""));
    EXPECT_EQ(progress.Get("Stage_4_"), 0u);
    EXPECT_FALSE(progress.progress.Contains("Stage_4_"));
}

TEST(ProgressTest, CountsStartAtZeroAndWrapModuloTwoToTheSixtyFourBothWays) {
    Progress progress;
    const CondiKey kill("Kill", 0, "m1");
    EXPECT_EQ(progress.Get(kill), 0u);
    EXPECT_FALSE(progress.progress.Contains("Kill_0_m1"));  // a read stores nothing
    EXPECT_EQ(progress.Add(kill, 5), 5u);
    EXPECT_EQ(progress.Add(kill, 5), 10u);
    EXPECT_EQ(progress.Set(kill, UINT64_MAX - 1), UINT64_MAX - 1);
    // The count stands two short of 2^64, so adding 3 passes zero and lands on 1. Taking 2 from
    // that 1 wraps back to the largest value.
    EXPECT_EQ(progress.Add(kill, 3), 1u);
    EXPECT_EQ(progress.Sub(kill, 2), UINT64_MAX);
    progress.ClearAll();
    EXPECT_TRUE(progress.progress.Empty());
}

// Only the first two underscores separate fields. Everything after the second is the target, so
// "Stage_0_normal_1_1" gives number 0 and target "normal_1_1".
TEST(ProgressTest, ToTupleKeepsTargetsWithUnderscoresWholeAndRefusesBadTexts) {
    EXPECT_EQ(Progress::ToTuple("Stage_0_normal_1_1"), CondiKey("Stage", 0, "normal_1_1"));
    EXPECT_EQ(Progress::ToTuple("Kill_0_m1"), CondiKey("Kill", 0, "m1"));
    EXPECT_EQ(Progress::ToTuple("PlayTime_0_"), CondiKey("PlayTime", 0));
    EXPECT_EQ(Progress::ToTuple("Pvp_-2_"), CondiKey("Pvp", -2));
    // The first three lack a separator. The others have a number field that is not a whole 32-bit
    // integer: a letter, nothing at all, a value out of range, and digits followed by a letter.
    for (const char* bad :
         {"", "Kill", "Kill_0", "Kill_x_m1", "Kill__m1", "Kill_99999999999_m1", "Kill_1x_m"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(Progress::ToTuple(bad), std::invalid_argument);
    }
}

// The game clock over the harness's device clock (offset 0, so game time is UTC).
class MidnightRecTest : public ::testing::Test {
protected:
    // TimeMan and GameConfig keep state beyond one test, so both are dropped before and after. The
    // harness member is built before this body runs and destroyed after the destructor's body, so
    // Fresh runs while it exists.
    MidnightRecTest() { Fresh(); }
    ~MidnightRecTest() override { Fresh(); }
    static void Fresh() {
        if (TimeMan::HasInstance()) TimeMan::In().Destroy();
        GameConfig::Forget();
    }
    // Gives the game time in milliseconds for a day in March 2024, in UTC to match the clock's
    // zero offset.
    static int64_t Stamp(int d, int h, int mi) {
        return ConvertJsTime::ToJsTime(DateTime(2024, 3, d, h, mi, 0, 0, DateTimeKind::Utc));
    }
    void SetNow(int64_t gameMs) { harness.Device().SetUtcNowMs(gameMs); }

    engine::testing::Harness harness;
};

// A new record has no stamp, so the first Get takes the current time as its stamp. Asking for a
// name does not create a count for it.
TEST_F(MidnightRecTest, TheFirstGetEverStampsNowAndReadsZero) {
    SetNow(Stamp(6, 10, 0));
    MidnightRec rec;
    EXPECT_EQ(rec.Get("dailyFreePack"), 0);
    EXPECT_EQ(rec.resetTs, Stamp(6, 10, 0));
    EXPECT_TRUE(rec.recs.Empty());
}

// Get is where the day is checked; Record only raises the count. A caller that records before the
// first Get of a new day therefore loses that count, as the 3 turning into 0 shows.
TEST_F(MidnightRecTest, CountsOfTheDayAreClearedByTheFirstGetAfterMidnight) {
    SetNow(Stamp(6, 10, 0));
    MidnightRec rec;
    rec.Get("promo_a");  // stamps today
    rec.Record("promo_a");
    rec.Record("promo_a");
    rec.Record("dailyFreePack");
    SetNow(Stamp(6, 23, 59));
    EXPECT_EQ(rec.Get("promo_a"), 2);

    SetNow(Stamp(7, 0, 5));
    rec.Record("promo_a");  // after midnight, before the day's first look: raises yesterday's count
    EXPECT_EQ(rec.recs.Get("promo_a"), 3);
    EXPECT_EQ(rec.Get("promo_a"), 0);  // ... and is cleared with the rest
    // The new stamp is the time of the look, 00:05, and not midnight itself.
    EXPECT_EQ(rec.resetTs, Stamp(7, 0, 5));
    EXPECT_TRUE(rec.recs.Empty());
    rec.Record("promo_a");
    EXPECT_EQ(rec.Get("promo_a"), 1);
}

TEST_F(MidnightRecTest, ClearForgetsTheStampAndResetTakesNow) {
    SetNow(Stamp(6, 10, 0));
    MidnightRec rec;
    rec.Record("x");
    rec.Reset();
    EXPECT_TRUE(rec.recs.Empty());
    EXPECT_EQ(rec.resetTs, Stamp(6, 10, 0));
    rec.Record("x");
    // Clear and Reset both empty the counts, but Clear leaves the stamp at 0, the state of a
    // record never looked at, while Reset counts as a look made now.
    rec.Clear();
    EXPECT_TRUE(rec.recs.Empty());
    EXPECT_EQ(rec.resetTs, 0);
}

TEST(PlayInfoTest, TutorialsAndPresentsAreMarkedOnceInOrder) {
    UserData::PlayInfo play;
    play.SetTutorialPlayed("tuto_b");
    play.SetTutorialPlayed("tuto_a");
    // The repeated mark neither adds a second entry nor moves the first, so the list keeps the
    // order of first marking.
    play.SetTutorialPlayed("tuto_b");
    EXPECT_EQ(play.playedTutorials, (std::vector<std::string>{"tuto_b", "tuto_a"}));
    EXPECT_TRUE(play.IsPlayedTutorial("tuto_a"));
    EXPECT_FALSE(play.IsPlayedTutorial("tuto_c"));
    play.SetReceivePresent("p1");
    play.SetReceivePresent("p1");
    EXPECT_EQ(play.receivedPresents, (std::vector<std::string>{"p1"}));
    EXPECT_TRUE(play.IsReceivedPresent("p1"));
}

TEST(PlayInfoTest, TheBestStageIsKeptPerDifficultyByMemberName) {
    UserData::PlayInfo play;
    EXPECT_EQ(play.GetBestStage(ChapterDiffKind::hard), "");
    play.UpdateBestStage(ChapterDiffKind::normal, "normal_1_2");
    play.UpdateBestStage(ChapterDiffKind::normal, "normal_1_3");
    play.UpdateBestStage(ChapterDiffKind::hell, "hell_1_1");
    EXPECT_EQ(play.GetBestStage(ChapterDiffKind::normal), "normal_1_3");
    EXPECT_EQ(play.GetBestStage(ChapterDiffKind::hard), "");
    EXPECT_FALSE(play.bestStages.Contains("hard"));  // a read stores nothing
    // The difficulties are saved under their member names, not their numbers, so renaming a member
    // would leave existing entries under the old key.
    EXPECT_EQ(play.ToJson(true)["bestStages"].dump(), R"({"normal":"normal_1_3","hell":"hell_1_1"})");
}

TEST(PlayInfoTest, TheReadersFindTheirCountsUnderTheKeysTheBusWrites) {
    // This test has no fixture, so it makes its own harness; the last check needs the log it
    // captures.
    engine::testing::Harness harness;  // the captured log
    UserData::PlayInfo play;
    Progress& p = play.progress;
    // The counts are written as raw key texts, so a change in how a reader builds its key shows up
    // here. For stages the middle number tells a win from a loss, so the loss count, never
    // written, reads 0.
    p.Set("Stage_1_normal_1_2", 3);
    // None of the readers below may return this 9; it would show that a stage reader had picked up
    // the wrong key.
    p.Set("Stage_6_", 9);
    p.Set("PlayTime_0_", 3600);
    p.Set("Gold_0_", 500);
    p.Set("Gold_1_", 120);
    p.Set("Diamond_0_", 7);
    p.Set("Key_1_", 2);
    p.Set("Star_0_", 11);
    p.Set("Payment_0_", 2);
    p.Set("Payment_1_", 10);
    p.Set("Ad_0_", 4);
    p.Set("Pvp_0_", 6);
    p.Set("Pvp_1_", 1);

    EXPECT_EQ(play.GetStagePlayInfo(ConditionKindStage::win, "normal_1_2"), 3u);
    EXPECT_EQ(play.GetStagePlayInfo(ConditionKindStage::lose, "normal_1_2"), 0u);
    EXPECT_EQ(play.GetTotalPlayTime(), 3600u);
    EXPECT_EQ(play.GetAssetInfo(UserData::AssetKind::gold, 0), 500u);
    EXPECT_EQ(play.GetAssetInfo(UserData::AssetKind::gold, 1), 120u);
    EXPECT_EQ(play.GetAssetInfo(UserData::AssetKind::diamond, 0), 7u);
    EXPECT_EQ(play.GetAssetInfo(UserData::AssetKind::key, 1), 2u);
    EXPECT_EQ(play.GetAssetInfo(UserData::AssetKind::star, 0), 11u);
    EXPECT_EQ(play.GetPaymentInfo(0), 2u);
    EXPECT_EQ(play.GetPaymentInfo(1), 10u);
    EXPECT_EQ(play.GetAdWatchTotal(), 4u);
    // The argument 1 does not select "Pvp_1_", which holds 1; the reader takes the 6 from
    // "Pvp_0_".
    EXPECT_EQ(play.GetPvpPlayedCount(1), 6u);  // matches played, whatever is asked

    // An asset kind the reader has no key for gives 0 and a log line naming the kind, rather than
    // an exception.
    EXPECT_EQ(play.GetAssetInfo(UserData::AssetKind::bluePotion, 0), 0u);
    EXPECT_TRUE(harness.LogLines().Contains("잘못된 에셋 Kind bluePotion"));
}

}  // namespace
