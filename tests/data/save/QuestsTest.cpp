// The daily quest part: the stamp-board arithmetic, the quest records with their carried-over
// progress, the reset, and the part read back from its JSON.
#include "data/save/Quests.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using UserData::Quests;

// Sets the running stamp total and the index of the current board; resetTs keeps its default.
Quests::Daily Board(int32_t stamp, int32_t stampStep) {
    Quests::Daily daily;
    daily.stamp = stamp;
    daily.stampStep = stampStep;
    return daily;
}

// Each board takes 5 stamps and stamp is the total over all boards, so board 1 is full at 10. With
// 7 stamps on board 0, 2 are over; once that board is taken, the same 7 show as 2 on board 1.
TEST(QuestsTest, TheBoardArithmeticFollowsTheCurrentBoard) {
    struct Case {
        int32_t stamp;
        int32_t stampStep;
        int32_t acceptable;
        int32_t over;
        int32_t cur;
        bool complete;
        bool receivable;
        bool max;
    };
    // Step 5 means that all boards are taken: the acceptable total stays at 30 and the current
    // board shows 0. A total of 40 still counts as complete there, but is not receivable, so the
    // two flags must not be used for each other.
    const std::vector<Case> cases = {
        {0, 0, 5, 0, 0, false, false, false},  {4, 0, 5, 0, 4, false, false, false},
        {5, 0, 5, 0, 5, true, true, false},    {7, 0, 5, 2, 5, true, true, false},
        {7, 1, 10, 0, 2, false, false, false}, {10, 1, 10, 0, 5, true, true, false},
        {25, 4, 25, 0, 5, true, true, false},  {25, 5, 30, 0, 0, false, false, true},
        {40, 5, 30, 10, 0, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stamp " + std::to_string(c.stamp) + " on board " + std::to_string(c.stampStep));
        const Quests::Daily daily = Board(c.stamp, c.stampStep);
        EXPECT_EQ(daily.GetAcceptableStampCount(), c.acceptable);
        EXPECT_EQ(daily.GetOverStampCount(), c.over);
        EXPECT_EQ(daily.GetCurStampCount(), c.cur);
        EXPECT_EQ(daily.IsComplete(), c.complete);
        EXPECT_EQ(daily.IsReceivable(), c.receivable);
        EXPECT_EQ(daily.IsMax(), c.max);
    }
}

// The result is the change in what the current board shows, not the amount added. Going from 4 to
// 7 on board 0 shows 1 new stamp, and the other 2 stay in the total for the next board.
TEST(QuestsTest, AddStampReturnsOnlyTheStampsThatNewlyShowOnTheCurrentBoard) {
    struct Case {
        int32_t stamp;
        int32_t stampStep;
        int32_t adder;
        int32_t shown;
        int32_t stampAfter;
    };
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    const std::vector<Case> cases = {
        {4, 0, 3, 1, 7},            // only the fifth slot fills
        {0, 0, 3, 3, 3},            // all on an empty board
        {5, 0, 2, 0, 7},            // a full board shows nothing more
        {7, 1, 4, 3, 11},           // the carried 2 and 3 more fill board 1
        {25, 5, 3, 0, 28},          // every board taken: nothing shows, nothing is paid
        {kMax - 1, 0, 5, 0, kMax},  // the total stays at the end of the range
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stamp " + std::to_string(c.stamp) + " + " + std::to_string(c.adder));
        Quests::Daily daily = Board(c.stamp, c.stampStep);
        EXPECT_EQ(daily.AddStamp(c.adder), c.shown);
        EXPECT_EQ(daily.stamp, c.stampAfter);
    }
}

TEST(QuestsTest, TakingAStepConsumesItsRequirementAndCarriesTheSurplus) {
    Quests quests;
    quests.Init();
    EXPECT_EQ(quests.GetProgress("kill"), 0);
    // Reading is not free of effects here: GetProgress stores a record for an unknown quest.
    // HasVal still answers false for it, so it cannot be used to ask whether a record exists.
    EXPECT_EQ(quests.map.Count(), 1u) << "the first read makes the record";
    EXPECT_FALSE(quests.HasVal("kill"));

    EXPECT_EQ(quests.AddProgress("kill", 7), 7);
    EXPECT_EQ(quests.AddProgress("kill", 5), 12);
    // The second argument is the requirement to subtract, not the step to go to: 12 - 3 leaves 9,
    // and the step rises by one from 0.
    quests.SetNextStep("kill", 3);
    EXPECT_EQ(quests.GetProgress("kill"), 9);
    EXPECT_EQ(quests.GetStep("kill"), 1);
    EXPECT_TRUE(quests.HasVal("kill"));

    // Progress is uncapped but never wraps to negative.
    quests.SetProgress("kill", std::numeric_limits<int32_t>::max() - 1);
    // The sum would pass the 32-bit limit by 9, so it stops at the largest value.
    EXPECT_EQ(quests.AddProgress("kill", 10), std::numeric_limits<int32_t>::max());
}

TEST(QuestsTest, TheResetZeroesTheListedQuestsAndEmptiesTheBoards) {
    Quests quests;
    quests.Init();
    quests.SetData("kill", 9, 1);
    quests.SetData("gone", 4, 1);  // a quest the table no longer lists
    quests.daily = Board(12, 2);

    // The caller supplies both the quest ids and the reset time. "stage" has no record yet and
    // must read as zero, while "gone" is not in the list and keeps its progress of 4.
    quests.ResetDailyQuest({"kill", "stage"}, 1234);
    EXPECT_EQ(quests.GetProgress("kill"), 0);
    EXPECT_EQ(quests.GetStep("kill"), 0);
    EXPECT_EQ(quests.GetStep("stage"), 0);
    EXPECT_EQ(quests.GetProgress("gone"), 4);
    EXPECT_EQ(quests.daily.resetTs, 1234);
    EXPECT_EQ(quests.daily.stamp, 0);
    EXPECT_EQ(quests.daily.stampStep, 0);
}

TEST(QuestsTest, ThePartReadsBackItsOwnJsonAndAFileWithoutFieldsGivesAnEmptyDay) {
    Quests quests;
    quests.Init();
    // The ids are added against alphabetical order, so the expected text also fixes that records
    // are saved in the order they were added.
    quests.SetData("b_second", 3, 1);
    quests.SetData("a_first", 0, 2);
    quests.daily = Board(8, 1);
    quests.daily.resetTs = 1709683200000;

    const std::string text = quests.ToJson(true).dump();
    EXPECT_EQ(text, R"({"map":{"b_second":{"val":3,"step":1},"a_first":{"val":0,"step":2}},)"
                    R"("daily":{"resetTs":1709683200000,"stamp":8,"stampStep":1}})");
    Quests read;
    // Neither this object nor the bare one below calls Init before reading, so FromJson has to
    // work on a newly constructed part.
    ASSERT_TRUE(read.FromJson(text, nullptr));
    // Comparing the whole text again covers the order of the records as well as their values.
    EXPECT_EQ(read.ToJson(true).dump(), text);

    Quests bare;
    // Missing fields are not a failure: reading succeeds, the map is empty and the board is at its
    // zero defaults, with no reward to take.
    ASSERT_TRUE(bare.FromJson("{}", nullptr));
    EXPECT_TRUE(bare.map.Empty());
    EXPECT_EQ(bare.daily.resetTs, 0);
    EXPECT_FALSE(bare.daily.IsReceivable());
}

}  // namespace
