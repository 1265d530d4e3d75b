// The trap pass seasons counted from the first opening, the taken rewards of each track, and the
// star-pass and chapter rewards remembered.
#include "data/save/Pass.h"

#include <gtest/gtest.h>

#include "data/save/Asset.h"
#include "data/save/MetaPartsTestFixture.h"
#include "data/save/StarReward.h"

namespace {

using metaparts::kDay;
using UserData::TrapPassKind;

// Both accessors look the part up in the open save on each call, so a test changes the same
// objects that the season code reads. A season turn touches both parts: the pass record itself,
// and the pass points kept in Asset.
class PassTest : public metaparts::MetaPartsTest {
protected:
    UserData::TrapPass& Pass() { return LocalData::In().pass()->trapPass; }
    UserData::Asset& Asset() { return *LocalData::In().asset(); }
};

// The opening lies 15 days back and a season lasts 7, so 15 / 7 gives 2 whole seasons elapsed and
// the current one is 3. Its end is at day 21, which leaves 6 days.
TEST_F(PassTest, FifteenDaysIntoSevenDaySeasonsIsSeasonThreeWithEverythingCleared) {
    UserData::TrapPass& pass = Pass();
    pass.openTs = Now() - 15 * kDay;
    pass.season = 1;
    pass.PurchasePass();
    pass.ReceivePassReward(TrapPassKind::pass, 0);
    pass.ReceivePassReward(TrapPassKind::normal, 1);
    Asset().SetTrapPassPoint(12);

    // The test never calls CheckRefreshSeason before these checks, so the stored season, set to 1
    // above, must be moved on by the pass methods themselves.
    EXPECT_EQ(pass.GetElapsedSeasonCount(), 2);
    EXPECT_EQ(pass.GetCurrentTimeSeason(), 3);
    EXPECT_EQ(pass.GetLeftResetTime(), 6 * 86400);  // season 3 ends 21 days after the opening
    EXPECT_EQ(pass.season, 3);
    EXPECT_FALSE(pass.hasPass);
    EXPECT_FALSE(pass.IsReceived(TrapPassKind::pass, 0));
    EXPECT_FALSE(pass.IsReceived(TrapPassKind::normal, 1));
    EXPECT_EQ(Asset().trapPassPoint(), 0);

    // Within the season nothing changes.
    pass.PurchasePass();
    // The stored season is already 3 here, so the explicit refresh finds nothing to turn and must
    // leave both the purchase and the points alone.
    Asset().SetTrapPassPoint(4);
    pass.CheckRefreshSeason();
    EXPECT_TRUE(pass.hasPass);
    EXPECT_EQ(Asset().trapPassPoint(), 4);
}

TEST_F(PassTest, SeasonsTurnAtWholeCyclesFromTheOpening) {
    struct Case {
        int64_t openedAgoMs;
        int32_t elapsed;
    };
    const int64_t week = 7 * kDay;
    // One millisecond short of a week still counts 0, and exactly a week counts 1. The first of
    // these holds only while the clock stands still between the stamp and the getter's own
    // reading.
    for (const Case& c : {Case{0, 0}, Case{week - 1, 0}, Case{week, 1}, Case{3 * week + 5, 3}}) {
        SCOPED_TRACE(c.openedAgoMs);
        Pass().openTs = Now() - c.openedAgoMs;
        EXPECT_EQ(Pass().GetElapsedSeasonCount(), c.elapsed);
    }
}

TEST_F(PassTest, OpeningTwiceKeepsTheFirstOpeningAndOnlyTheTrapPassOpens) {
    UserData::Pass& part = *LocalData::In().pass();
    part.UnlockContents("trapPass");
    const int64_t first = part.trapPass.openTs;
    EXPECT_EQ(first, Now());
    EXPECT_EQ(part.trapPass.season, 1);
    // Without this step a second stamp would equal the first, and the check below would pass even
    // if the opening were overwritten.
    harness.StepFrames(3);  // the clock moves on
    part.UnlockContents("trapPass");
    EXPECT_EQ(part.trapPass.openTs, first);

    UserData::Pass other;
    other.UnlockContents("seasonPass");
    EXPECT_EQ(other.trapPass.openTs, 0);
    EXPECT_TRUE(Logged("UnlockContents: seasonPass is no pass kind"));
}

TEST_F(PassTest, EachTrackRemembersItsOwnTakenRewards) {
    UserData::TrapPass pass;
    pass.ReceivePassReward(TrapPassKind::pass, 4);
    EXPECT_TRUE(pass.IsReceived(TrapPassKind::pass, 4));
    EXPECT_FALSE(pass.IsReceived(TrapPassKind::normal, 4));
    // The value 2 is neither track used here: the reward is dropped on writing, reads as not
    // taken, and has no list to return.
    const auto other = static_cast<TrapPassKind>(2);
    pass.ReceivePassReward(other, 5);
    EXPECT_FALSE(pass.IsReceived(other, 5));
    EXPECT_EQ(pass.GetPassRcvs(other), nullptr);
    // A null list has to end the test here, because the next line dereferences it.
    ASSERT_NE(pass.GetPassRcvs(TrapPassKind::pass), nullptr);
    EXPECT_EQ(pass.GetPassRcvs(TrapPassKind::pass)->Keys(), (std::vector<int32_t>{4}));
}

TEST_F(PassTest, StarPassAndChapterRewardsAreRememberedAndSavedByTheirKeys) {
    UserData::StarReward& stars = *LocalData::In().starReward();
    EXPECT_FALSE(stars.HasReceivedStarPass(3));
    stars.ReceiveStarPass(3);
    stars.ReceiveChapterComplete("normal_1");
    EXPECT_TRUE(stars.HasReceivedStarPass(3));
    EXPECT_FALSE(stars.HasReceivedStarPass(2));
    EXPECT_TRUE(stars.HasReceivedChapterComplete("normal_1"));
    EXPECT_FALSE(stars.HasReceivedChapterComplete("normal_2"));
    // The integer key 3 is written as the JSON text key "3".
    EXPECT_EQ(stars.ToJson(true).dump(), R"({"starPass":{"3":true},"chapterCompletes":{"normal_1":true}})");

    UserData::StarReward copy;
    copy.Copy(stars);
    // Emptying the source after the copy shows that the copy holds its own records.
    stars.SetEmptyData();
    EXPECT_TRUE(copy.HasReceivedStarPass(3));
    EXPECT_FALSE(stars.HasReceivedStarPass(3));
}

class PassWithoutCycleTest : public metaparts::MetaPartsTest {
protected:
    // The season length goes into the Rules table while the fixture is constructed, so a different
    // length needs its own fixture class.
    PassWithoutCycleTest() : MetaPartsTest(0) {}
};

TEST_F(PassWithoutCycleTest, ASeasonLengthOfZeroKeepsTheFirstSeasonInsteadOfDividingByIt) {
    UserData::TrapPass& pass = LocalData::In().pass()->trapPass;
    // With 7-day seasons, 30 days would give season 5; with a length of 0 the season stays 1 and
    // the log says why.
    pass.openTs = Now() - 30 * kDay;
    pass.season = 1;
    pass.CheckRefreshSeason();
    EXPECT_EQ(pass.season, 1);
    EXPECT_TRUE(Logged("trapPassCycleTime is 0: trap pass seasons do not turn"));
}

}  // namespace
