// The daily quests: counting by kind, eventNo and target once unlocked, steps with carried-over
// progress, the stamp boards and their diamonds, the board prize saved in one write with the board
// taken, the events of the reward display, and the reset at midnight.
#include "data/rules/QuestMan.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/rules/QuestTestFixture.h"
#include "data/rules/RewardScreenParams.h"
#include "data/save/Quests.h"
#include "data/tables/Constant.h"
#include "foundation/TimeBase.h"
#include "foundation/TimeMan.h"
#include "ui/UIIDEx.h"
#include "ui/UIObject.h"

namespace {

using questtest::Sent;
using UserData::AssetKind;

class QuestManTest : public questtest::QuestTest {
protected:
    static QuestMan& Quest() { return *QuestMan::In(); }
    // The reward display opened by the last board taken.
    static UIObject* Display() {
        // The last opened screen may already be closed, so it counts only while open; otherwise
        // the result is null.
        UIObject* display = UIIDEx::GetLastOpened(UIID::Pop_OpenReward);
        return display != nullptr && display->IsOpened() ? display : nullptr;
    }
};

TEST_F(QuestManTest, ReportsCountOnlyIntoQuestsOfTheirKindEventAndTargetOnceUnlocked) {
    // The fixture's unlock needs one watched ad, which has not been reported yet. The kill is
    // dropped, not saved up: the totals below start from zero.
    Report(ConditionKind::Kill, 0, "m_goblin");
    EXPECT_EQ(Quests().GetProgress("kill_any"), 0) << "locked: nothing is counted";
    EXPECT_TRUE(TakeSent().empty());

    UnlockDailyQuests();
    struct Case {
        ConditionKind kind;
        int32_t eventNo;
        std::optional<std::string> target;
        int32_t count;
        int32_t killAny;
        int32_t killGoblin;
        int32_t stageEnter;
    };
    // Running totals after each report.
    const std::vector<Case> cases = {
        {ConditionKind::Kill, 0, "m_goblin", 2, 2, 2, 0},
        {ConditionKind::Kill, 0, "m_orc", 1, 3, 2, 0},        // another target: only the empty-target row
        {ConditionKind::Kill, 0, std::nullopt, 1, 4, 2, 0},   // no target: only the empty-target row
        {ConditionKind::Kill, 1, "m_goblin", 1, 4, 2, 0},     // another eventNo
        {ConditionKind::Stage, 0, "normal_1_1", 1, 4, 2, 1},  // an absent row target counts every stage
        {ConditionKind::Wave, 0, std::nullopt, 1, 4, 2, 1},   // no row of the kind
    };
    // The cases share one save and must run in this order, since each expects the totals left by
    // those before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::ToString(c.kind) + " " + std::to_string(c.eventNo) + " " +
                     c.target.value_or("-"));
        // Clears what the unlock or the previous case sent, so only this report's events are
        // compared.
        TakeSent();
        Report(c.kind, c.eventNo, c.target, c.count);
        EXPECT_EQ(Quests().GetProgress("kill_any"), c.killAny);
        EXPECT_EQ(Quests().GetProgress("kill_goblin"), c.killGoblin);
        EXPECT_EQ(Quests().GetProgress("stage_enter"), c.stageEnter);
        // True when at least one row matches. One report sends one event however many quests it
        // moves: the first case advances both kill_any and kill_goblin and still expects a single
        // entry.
        const bool matched = c.kind == ConditionKind::Kill ? c.eventNo == 0 : c.kind == ConditionKind::Stage;
        const std::vector<Sent> expected =
            matched ? std::vector<Sent>{{Constant::Event::DAILY_QUEST_PROGRESS_CHANGED, 0}}
                    : std::vector<Sent>{};
        EXPECT_EQ(TakeSent(), expected);
    }
}

TEST_F(QuestManTest, AStepConsumesItsRequirementAndTheSurplusCountsTowardTheNextStep) {
    UnlockDailyQuests();
    Report(ConditionKind::Kill, 0, "m_orc", 2);
    EXPECT_FALSE(Quest().IsDailyQuestReceivable("kill_any"));
    EXPECT_EQ(Quest().ReceiveDailyQuest("kill_any"), 0) << "2 of 3 kills pays nothing";
    EXPECT_EQ(Quests().GetStep("kill_any"), 0);

    // 2 + 10 = 12 kills. Taking step 0 uses 3 and leaves 9, one short of the 10 that step 1 needs.
    Report(ConditionKind::Kill, 0, "m_orc", 10);
    ASSERT_TRUE(Quest().IsDailyQuestReceivable("kill_any"));
    EXPECT_EQ(Quest().ReceiveDailyQuest("kill_any"), 3);
    EXPECT_EQ(Quests().GetProgress("kill_any"), 9);
    EXPECT_EQ(Quests().GetStep("kill_any"), 1);
    EXPECT_FALSE(Quest().IsDailyQuestReceivable("kill_any")) << "9 of 10 for step 1";

    // The tenth kill completes step 1, which uses all 10 and leaves 0, so the 20 kills reported
    // next show as exactly 20.
    Report(ConditionKind::Kill, 0, "m_orc", 1);
    EXPECT_EQ(Quest().ReceiveDailyQuest("kill_any"), 2);
    EXPECT_TRUE(Quest().IsDailyQuestReceived("kill_any"));
    // Progress keeps counting after the last step, but no step is left to take.
    Report(ConditionKind::Kill, 0, "m_orc", 20);
    EXPECT_EQ(Quests().GetProgress("kill_any"), 20);
    EXPECT_FALSE(Quest().IsDailyQuestReceivableProgress("kill_any"));
    EXPECT_EQ(Quest().ReceiveDailyQuest("kill_any"), 0);
    EXPECT_EQ(Quests().GetStep("kill_any"), 2);
    // 3 stamps from step 0 and 2 from step 1; the refused attempts added none.
    EXPECT_EQ(Quests().daily.stamp, 5);
    // An unknown id is answered with 0, the same as a step that is not ready.
    EXPECT_EQ(Quest().ReceiveDailyQuest("no_such_quest"), 0);
}

TEST_F(QuestManTest, EachStampPaysOneDiamondWhenItFirstShowsOnABoard) {
    UnlockDailyQuests();
    // Set directly, so these four stamps pay no diamonds and only the later ones show in the
    // balance.
    Quests().daily.stamp = 4;  // board 0 holds 4
    Report(ConditionKind::Kill, 0, "m_orc", 3);
    const int32_t diamonds = Asset(AssetKind::diamond);
    const int32_t keys = Asset(AssetKind::key);

    // Returns the stamps that fit on the current board, not the stamps earned. Board 0 has room
    // for one of the three, so one diamond is paid now and two stamps wait.
    EXPECT_EQ(Quest().ReceiveDailyQuest("kill_any"), 1);  // a step worth 3 stamps
    EXPECT_EQ(Quests().daily.stamp, 7);
    EXPECT_EQ(Asset(AssetKind::diamond), diamonds + 1);
    ASSERT_TRUE(Quests().daily.IsReceivable());

    Quest().ReceiveDailyQuestStamp();
    EXPECT_EQ(Quests().daily.stampStep, 1);
    // 7 stamps less the 5 of board 0 leave 2 on board 1. Showing there for the first time they pay
    // their two diamonds, which brings the total to 3.
    EXPECT_EQ(Quests().daily.GetCurStampCount(), 2);
    EXPECT_EQ(Asset(AssetKind::diamond), diamonds + 3);
    EXPECT_EQ(Asset(AssetKind::trapPassPoint), 1);
    EXPECT_EQ(Asset(AssetKind::key), keys + 1);  // board 0's prize
}

TEST_F(QuestManTest, TheFifthBoardPaysTheBonusAndAfterItStampsPayNothing) {
    UnlockDailyQuests();
    Quests().daily.stamp = 25;  // enough for every board
    const int32_t diamonds = Asset(AssetKind::diamond);
    const int32_t keys = Asset(AssetKind::key);
    struct Board {
        int32_t carried;  // stamps shown on the next board, one diamond each
        bool max;
    };
    // Taking board 0 leaves 20 stamps, but board 1 shows only 5 of them, so 5 diamonds are paid at
    // a time. The last board has no successor to carry to and pays the bonus instead, for 4 * 5 +
    // 50 = 70 in all.
    const std::vector<Board> boards = {{5, false}, {5, false}, {5, false}, {5, false}, {0, true}};
    int32_t paid = 0;
    for (size_t board = 0; board < boards.size(); ++board) {
        SCOPED_TRACE("board " + std::to_string(board));
        Quest().ReceiveDailyQuestStamp();
        paid += boards[board].carried + (boards[board].max ? questtest::kCompleteBonus : 0);
        EXPECT_EQ(Quests().daily.GetCurStampCount(), boards[board].carried);
        // Becomes true only with the fifth board, not when the stamps for it have been earned.
        EXPECT_EQ(Quest().IsDailyQuestFullStamp(), boards[board].max);
        EXPECT_EQ(Asset(AssetKind::diamond), diamonds + paid);
        // One point for each board taken, the last included.
        EXPECT_EQ(Asset(AssetKind::trapPassPoint), static_cast<int32_t>(board + 1));
    }
    EXPECT_EQ(Asset(AssetKind::key), keys + 1 + 2 + 3 + 4 + 5) << "board n's prize is n + 1 keys";

    // A sixth board is not there to take, and a step still taken pays no diamond.
    Quest().ReceiveDailyQuestStamp();
    // stampStep counts the boards taken and stays at 5, so it must not be used as a board index
    // once all are taken.
    EXPECT_EQ(Quests().daily.stampStep, 5);
    Report(ConditionKind::Kill, 0, "m_goblin");
    // The step is still used up, as the next line shows, but no board is left for its stamp, so
    // the result and the payment are both 0.
    EXPECT_EQ(Quest().ReceiveDailyQuest("kill_goblin"), 0);
    EXPECT_EQ(Quests().GetStep("kill_goblin"), 1);
    EXPECT_EQ(Asset(AssetKind::diamond), diamonds + paid);
    EXPECT_EQ(Asset(AssetKind::trapPassPoint), 5);
}

TEST_F(QuestManTest, ABoardTakenReachesTheFileInTheSameWriteAsItsPrize) {
    Quests().daily.stamp = 7;
    const int32_t keys = Asset(AssetKind::key);
    const int32_t diamonds = Asset(AssetKind::diamond);
    Quest().ReceiveDailyQuestStamp();
    // The prize, the carried stamps' diamonds, the pass point and the board taken go out in one
    // write. Split into two, a crash in between could leave the prize credited and the board still
    // on offer.
    EXPECT_EQ(files.saves, 1);

    // As after a crash right after the prize was credited: the file holds the board taken too.
    ReopenSave();
    // Asset and Quests look up the live save on each call, so from here on they read what came
    // back from the file and not the objects used before.
    EXPECT_EQ(Asset(AssetKind::key), keys + 1);
    EXPECT_EQ(Quests().daily.stampStep, 1);
    EXPECT_EQ(Asset(AssetKind::diamond), diamonds + 2);
    EXPECT_EQ(Asset(AssetKind::trapPassPoint), 1);
    // With stampStep 1 in the file, 2 of the 7 stamps count for board 1, which needs 5.
    EXPECT_FALSE(Quests().daily.IsReceivable()) << "the same board cannot be taken twice";
}

TEST_F(QuestManTest, ABoardNotFullGivesNothingAndWritesNothing) {
    // One stamp short of the 5 that board 0 requires.
    Quests().daily.stamp = 4;
    const int32_t keys = Asset(AssetKind::key);
    Quest().ReceiveDailyQuestStamp();
    EXPECT_EQ(Quests().daily.stampStep, 0);
    EXPECT_EQ(Asset(AssetKind::key), keys);
    EXPECT_EQ(Asset(AssetKind::trapPassPoint), 0);
    // A refused board must not cost a save, and no display opens for it either.
    EXPECT_EQ(files.saves, 0);
    EXPECT_EQ(Display(), nullptr);
}

TEST_F(QuestManTest, TheRewardDisplayOffersTheDoublingAndItsCloseSendsTheCarriedStamps) {
    struct Case {
        int32_t stamp;
        int32_t stampStep;
        // The events in the order they must arrive: the board event with the number of carried
        // stamps, then the asset refresh if there is one.
        std::vector<Sent> onClose;
    };
    // 7 stamps on board 0 carry 2 over. 25 stamps with four boards taken fill the last board and
    // carry 0.
    const std::vector<Case> cases = {
        {7, 0, {{Constant::Event::DAILY_QUEST_STEP_REWRAD_RECEIVED, 2}, {Constant::Event::RefreshAsset, 0}}},
        {25, 4, {{Constant::Event::DAILY_QUEST_STEP_REWRAD_RECEIVED, 0}}},  // the last board: no refresh
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("board " + std::to_string(c.stampStep));
        // Both fields are set afresh, so the second case does not depend on the board the first
        // one took.
        Quests().daily.stamp = c.stamp;
        Quests().daily.stampStep = c.stampStep;
        TakeSent();
        Quest().ReceiveDailyQuestStamp();
        UIObject* display = Display();
        ASSERT_NE(display, nullptr);
        // The probe screen keeps the parameter it was opened with, which is how the test reads
        // what the quest code asked the display to show.
        auto param = std::dynamic_pointer_cast<UI::Pop_OpenRewardParam>(
            dynamic_cast<uitest::ProbeScreen*>(display)->lastParam);
        ASSERT_NE(param, nullptr);
        EXPECT_EQ(param->contents, Contents::DailyQuest);
        EXPECT_TRUE(param->isAdDouble);
        EXPECT_FALSE(param->isPaid);
        ASSERT_NE(param->rb, nullptr);
        // stampStep is the index of the board before it was taken, so board 0 gives 1 key and
        // board 4 gives 5.
        EXPECT_EQ(param->rb->assets.Get("key"), c.stampStep + 1);
        EXPECT_TRUE(TakeSent().empty()) << "nothing is sent while the display is open";

        // Closing is what releases the events, so screens listening for the board change update
        // only after the player has left the display.
        display->Close();
        EXPECT_EQ(TakeSent(), c.onClose);
    }
}

class QuestManWithoutDisplayTest : public questtest::QuestTest {
protected:
    // With false the fixture creates no screen canvas. It adds its quest tables in either case, so
    // the rules are the same as in the tests above.
    QuestManWithoutDisplayTest() : QuestTest({}, false) {}
};

TEST_F(QuestManWithoutDisplayTest, ABoardWhoseDisplayCannotOpenStillTellsTheScreensAtOnce) {
    Quests().daily.stamp = 7;
    QuestMan::In()->ReceiveDailyQuestStamp();
    EXPECT_EQ(Quests().daily.stampStep, 1);
    // The board is taken and saved before the display matters, so a display that fails to open
    // costs the player nothing.
    EXPECT_EQ(files.saves, 1);
    // The same two events, in the same order, as closing the display gives for 7 stamps. They are
    // sent within the call because there is no close to wait for.
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{Constant::Event::DAILY_QUEST_STEP_REWRAD_RECEIVED, 2},
                                             {Constant::Event::RefreshAsset, 0}}));
}

TEST_F(QuestManTest, TheDayResetsAtTheFirstCheckAfterMidnight) {
    constexpr int64_t ONE_DAY_MIL = TimeBase::ONE_DAY_MIL;
    // A new player's day has never begun: the first check starts it.
    Quest().CheckResetDailyQuest();
    // Later checks compare the clock with this time, so the steps below need it set to the current
    // day. The reset runs although the quests are still locked.
    EXPECT_EQ(Quests().daily.resetTs, TimeMan::NowJs());
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{Constant::Event::DAILY_QUEST_RESET, 0}}));

    UnlockDailyQuests();
    // Counts 3 for both kill quests. Taking kill_any's step below uses its 3, while kill_goblin
    // keeps its 3.
    Report(ConditionKind::Kill, 0, "m_goblin", 3);
    Quest().ReceiveDailyQuest("kill_any");
    TakeSent();
    // The division drops the part of the day already gone and adding 1 gives the next midnight:
    // 10.5 days become 11.
    const int64_t midnight =
        (TimeMan::NowJs() / ONE_DAY_MIL + 1) * ONE_DAY_MIL;  // the clock is UTC, offset 0

    harness.Device().SetUtcNowMs(midnight - 1000);
    Quest().CheckResetDailyQuest();
    EXPECT_EQ(Quests().GetStep("kill_any"), 1) << "23:59:59 is still the same day";
    EXPECT_TRUE(TakeSent().empty());

    // Midnight itself already belongs to the new day.
    harness.Device().SetUtcNowMs(midnight);
    Report(ConditionKind::Kill, 0, "m_goblin");  // counted into the old day until the check
    // 3 + 1: a report does not reset the day by itself, so CheckResetDailyQuest has to run before
    // new progress is meant to count for the new day.
    EXPECT_EQ(Quests().GetProgress("kill_goblin"), 4);
    TakeSent();
    Quest().CheckResetDailyQuest();
    for (const char* id : {"kill_any", "kill_goblin", "stage_enter"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(Quests().GetProgress(id), 0);
        EXPECT_EQ(Quests().GetStep(id), 0);
    }
    // The 3 stamps from kill_any's step go as well: stamps and boards last no longer than the day.
    EXPECT_EQ(Quests().daily.stamp, 0);
    EXPECT_EQ(Quests().daily.stampStep, 0);
    // The new day is dated by the clock at the check, which here is exactly midnight.
    EXPECT_EQ(Quests().daily.resetTs, midnight);
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{Constant::Event::DAILY_QUEST_RESET, 0}}));
}

}  // namespace
