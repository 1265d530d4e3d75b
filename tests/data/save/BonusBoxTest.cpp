// The bonus box chain: waits and skips, opening grade by grade, the reset wait after the last box,
// and no wait while the trap pass is owned.
#include "data/save/BonusBox.h"

#include <gtest/gtest.h>

#include "data/save/MetaPartsTestFixture.h"

namespace {

using metaparts::kBonusBoxResetSec;
using metaparts::kDay;
using metaparts::kHour;

// Takes a box through its cycle with explicit times: UnlockBox starts the wait, OpenBox moves to
// the next grade or begins the reset wait at the last one, and CheckReset returns it to grade 1.
// Times go in as milliseconds and waits come out as seconds, hence the factors of 1000.
class BonusBoxTest : public metaparts::MetaPartsTest {};

TEST_F(BonusBoxTest, TheWaitCountsWholeSecondsSinceTheUnlockAndSkipsShortenIt) {
    constexpr int32_t fourHours = 4 * 3600;
    struct Case {
        int64_t unlockedAgoMs;
        int32_t left;
    };
    // 1999 ms is one whole second, leaving 14400 - 1 = 14399, while 999 ms counts as none. Long
    // waits stop at 0. An unlock time 5 seconds ahead of now lengthens the wait to 14405 instead
    // of being capped.
    for (const Case& c : {Case{30 * kDay, 0}, Case{1999, fourHours - 1}, Case{999, fourHours},
                          Case{0, fourHours}, Case{fourHours * 1000LL, 0}, Case{-5000, fourHours + 5}}) {
        SCOPED_TRACE(c.unlockedAgoMs);
        UserData::BonusBox box;
        box.UnlockBox(Now() - c.unlockedAgoMs);
        EXPECT_TRUE(box.IsUnlock());
        EXPECT_EQ(box.GetLeftReceivableTime(Now(), fourHours), c.left);
    }
    UserData::BonusBox box;
    box.UnlockBox(Now());
    box.SkipTime(600);
    EXPECT_EQ(box.GetLeftReceivableTime(Now(), fourHours), fourHours - 600);
}

TEST_F(BonusBoxTest, OwningTheTrapPassRemovesTheWait) {
    UserData::BonusBox box;
    box.UnlockBox(Now());
    // The pass is bought after the unlock, so it is consulted when the wait is asked for, not when
    // it starts.
    LocalData::In().pass()->trapPass.PurchasePass();
    EXPECT_EQ(box.GetLeftReceivableTime(Now(), 3600), 0);
}

TEST_F(BonusBoxTest, TheChainMovesUpEachGradeThenWaitsAfterTheLastBoxBeforeStartingAgain) {
    UserData::BonusBox box;
    const int64_t t = Now();
    for (int32_t grade : {1, 2}) {
        SCOPED_TRACE(grade);
        EXPECT_EQ(box.GetGrade(), grade);
        box.UnlockBox(t);
        box.OpenBox(t);
        EXPECT_EQ(box.GetGrade(), grade + 1);
        // Opening clears the unlock, so the next grade needs its own UnlockBox.
        EXPECT_FALSE(box.IsUnlock());
        EXPECT_FALSE(box.IsWatingReset());
    }
    EXPECT_TRUE(box.IsMax());
    box.UnlockBox(t);
    box.OpenBox(t);
    EXPECT_EQ(box.GetGrade(), 3);
    EXPECT_TRUE(box.IsWatingReset());
    EXPECT_EQ(box.tBox.rcvTs, t);
    EXPECT_EQ(box.GetLeftResetTime(t + kHour), kBonusBoxResetSec - 3600);

    // One millisecond short still waits; the exact end resets.
    box.CheckReset(t + kBonusBoxResetSec * 1000LL - 1);
    EXPECT_EQ(box.GetGrade(), 3);
    box.CheckReset(t + kBonusBoxResetSec * 1000LL);
    EXPECT_EQ(box.GetGrade(), 1);
    EXPECT_FALSE(box.IsWatingReset());
    EXPECT_FALSE(box.IsUnlock());
}

TEST_F(BonusBoxTest, ANewChainWaitsForNoResetAndCopiesKeepBothTimes) {
    UserData::BonusBox box;
    box.CheckReset(Now());
    EXPECT_EQ(box.GetGrade(), 1);
    box.grade = 2;
    box.tBox.unlockTs = 5;
    box.tBox.rcvTs = 7;
    UserData::BonusBox copy;
    copy.Copy(box);
    EXPECT_EQ(copy.grade, 2);
    EXPECT_EQ(copy.tBox.unlockTs, 5);
    EXPECT_EQ(copy.tBox.rcvTs, 7);
    copy.SetEmptyData();
    EXPECT_EQ(copy.grade, 1);
    EXPECT_FALSE(copy.tBox.IsReceived());
}

}  // namespace
