// The badge hub: nothing before Init, unsubscribing what was never subscribed, the daily free
// product's targeted and summary messages as bound and unbound badges take them, the tutorial
// dots, and the direct questions on star rewards, chapter rewards and daily quests.
#include "data/rules/NotiMan.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data/rules/QuestMan.h"
#include "data/rules/QuestTestFixture.h"
#include "data/save/UserDataMan.h"
#include "engine/io/Json.h"
#include "foundation/TimeMan.h"

namespace {

// A badge as the badge widget filters: one bound to a product takes only that product's targeted
// messages, an unbound one only the untargeted summary.
struct Badge {
    // Empty means unbound. NotiMan does not see this field; the badge does its own filtering in
    // OnNoti.
    std::string target;
    bool on = false;
    // Holds accepted messages only, so its size tells "was told to be off" apart from "was told
    // nothing", which the flag alone cannot.
    std::vector<NotiInfo> taken;

    // With target "d_free", a message for "d_taken" and the summary are both dropped before the
    // flag changes. With an empty target the test turns round and a message with hasTarget is
    // dropped.
    void OnNoti(NotiInfo info) {
        const bool bound = !target.empty();
        if (bound ? !(info.hasTarget && info.target == target) : info.hasTarget) return;
        on = info.isOn;
        taken.push_back(info);
    }
    // Builds a new Action on each call from the object's address and the handler. UnRegister has
    // to match such a second Action to the registered one, and the badge must stay at the same
    // address while it is registered.
    NotiMan::Action Call() { return NotiMan::Action(this, &Badge::OnNoti); }
};

// A buyLimit of 0 means no limit: d_unlimited below stays on offer under it, while a limit of 1 is
// used up by one purchase.
std::string ShopRow(const std::string& id, int slot, const char* priceKind, int buyLimit) {
    return "\"" + id + R"(": {"id": ")" + id + R"(", "kind": "daily", "slotNo": )" + std::to_string(slot) +
           R"(, "ratio": 1, "priceKind": ")" + priceKind +
           R"(", "price": 10, "rewardKind": 2, "reward": "gold",)" + R"( "quantity": 100, "buyLimit": )" +
           std::to_string(buyLimit) + "}";
}

// One row per outcome: free and unbought, free but bought up to its limit, not free, and free
// without a limit.
const std::string kShop = R"({"version": "t", "datas": {}, "data": {)" + ShopRow("d_free", 1, "free", 1) +
                          "," + ShopRow("d_taken", 2, "free", 1) + "," + ShopRow("d_gold", 3, "gold", 0) +
                          "," + ShopRow("d_unlimited", 4, "free", 0) + "}}";

// Idx is the key ReceiveStarPass records as taken; reqStarCount is compared with the stars held.
const char* kStarReward = R"({"version": "t", "MaxRewardStarCount": 40, "data": [
    {"Idx": 0, "reqStarCount": 10, "rewards": []},
    {"Idx": 1, "reqStarCount": 20, "rewards": []},
    {"Idx": 2, "reqStarCount": 40, "rewards": []}
]})";

const char* kChapter = R"({"version": "t", "diffs": {}, "data": {
    "normal_1": {"id": "normal_1", "diff": 0, "no": 1},
    "normal_2": {"id": "normal_2", "diff": 0, "no": 2}
}})";

// normal_1: a tutorial stage and stages 1 to 10; normal_2: one stage.
std::string StageTable() {
    // Rows are keyed by chapter and stage number, as in "normal_1_10", the same ids the chapter
    // test passes to AddStage and StageClear.
    engine::Json data = engine::Json::object();
    auto add = [&](const std::string& chapter, int chapterNo, int stageNo) {
        const std::string id = chapter + "_" + std::to_string(stageNo);
        data[id] = {{"id", id},
                    {"chapDiff", 0},
                    {"chapterNo", chapterNo},
                    {"stageNo", stageNo},
                    {"chapterId", chapter}};
    };
    // Starts at 0 for the tutorial stage. Stages 1 to 10 at three stars make the 30 stars the
    // chapter reward needs.
    for (int stage = 0; stage <= 10; ++stage)
        add("normal_1", 1, stage);
    // Gives the second chapter a stage that no test plays, so its reward has something left to
    // wait for.
    add("normal_2", 2, 1);
    return engine::Json{{"version", "t"}, {"chapters", engine::Json::object()}, {"data", data}}.dump();
}

class NotiManTest : public questtest::QuestTest {
protected:
    NotiManTest()
        : QuestTest({{"Tables/Shop", kShop},
                     {"Tables/StarReward", kStarReward},
                     {"Tables/Chapter", kChapter},
                     {"Tables/Stage", StageTable()}}) {}

    static NotiMan& Hub() { return *NotiMan::In(); }
    // Today's daily shop, as if drawn this morning.
    static void SetDailyProducts(const std::vector<std::string>& ids) {
        // Writes straight into the live save. Purchases made with Buy are left alone, so a product
        // bought before this call still counts as bought.
        UserData::Shop& shop = *UserDataMan::data().shop();
        shop.daily.products.Clear();
        for (const std::string& id : ids)
            shop.daily.products.Set(id, Reward(Reward::Kind::asset, "gold", 100));
        // Dates the draw to the current clock, so that the products belong to the current day.
        shop.daily.resetTs = TimeMan::NowJs();
    }
    // Counts over the whole test so far, so successive expectations rise (1, 2, 2, 3) instead of
    // starting again from zero.
    size_t Errors(const std::string& text) const {
        return harness.LogLines().Count(engine::LogLevel::Error, text);
    }
};

TEST_F(NotiManTest, BeforeInitNothingIsStoredAndNothingIsSent) {
    Badge badge;
    // Registered too early: the check after Init still does not reach this badge, so the
    // registration was dropped and not kept for later.
    NotiMan::Register("PlayedTutorialResearch", badge.Call());
    Hub().CheckPlayedTutorialResearch();
    Hub().Init();
    Hub().CheckPlayedTutorialResearch();
    EXPECT_TRUE(badge.taken.empty());

    // Init replaces what an earlier Init held.
    NotiMan::Register("PlayedTutorialResearch", badge.Call());
    // The second Init discards the listener registered just above, so anything that must hear
    // messages has to register after the last Init.
    Hub().Init();
    Hub().CheckPlayedTutorialResearch();
    EXPECT_TRUE(badge.taken.empty());
}

TEST_F(NotiManTest, UnregisteringWhatWasNeverRegisteredLogsOnceAndChangesNothing) {
    Hub().Init();
    Badge badge;
    Badge other;
    NotiMan::Register("PlayedTutorialResearch", badge.Call());

    // A match needs both the handler and the object. The failed removal must leave the first badge
    // registered, which the check below proves by reaching it once.
    NotiMan::UnRegister("PlayedTutorialResearch", other.Call());  // same handler, another object
    EXPECT_EQ(Errors(NotiMan::kNeverRegistered), 1u);
    NotiMan::UnRegister("PlayedTutorialPvp", badge.Call());  // a kind nobody listens to
    EXPECT_EQ(Errors(NotiMan::kNeverRegistered), 2u);
    Hub().CheckPlayedTutorialResearch();
    ASSERT_EQ(badge.taken.size(), 1u);

    // This Action is a different instance from the registered one but names the same object and
    // handler, so it is removed and the error count stays at 2.
    NotiMan::UnRegister("PlayedTutorialResearch", badge.Call());
    EXPECT_EQ(Errors(NotiMan::kNeverRegistered), 2u);
    Hub().CheckPlayedTutorialResearch();
    EXPECT_EQ(badge.taken.size(), 1u);
    NotiMan::UnRegister("PlayedTutorialResearch",
                        badge.Call());  // the kind was dropped with its last listener
    EXPECT_EQ(Errors(NotiMan::kNeverRegistered), 3u);
}

TEST_F(NotiManTest, FreeDailyProductsTurnOnTheirOwnBadgesAndTheSummaryTurnsOnTheUnboundOne) {
    Hub().Init();
    // Sized once before registering, because each Action keeps the address of its badge and a
    // growing vector would move them.
    std::vector<Badge> badges(5);
    const std::vector<std::string> targets = {"", "d_free", "d_taken", "d_gold", "d_unlimited"};
    for (size_t i = 0; i < targets.size(); ++i)
        badges[i].target = targets[i];
    for (Badge& badge : badges)
        NotiMan::Register("ShopDailyFreeItem", badge.Call());
    std::vector<NotiInfo> all;
    // An unfiltered listener, needed to see the order of the messages and those that no badge
    // accepts.
    NotiMan::Register("ShopDailyFreeItem", [&all](NotiInfo info) { all.push_back(info); });

    // Uses up the limit of 1, so d_taken is still in the day's list but sends no message.
    UserDataMan::data().shop()->Buy("d_taken");
    SetDailyProducts({"d_free", "d_taken", "d_gold", "d_unlimited"});
    Hub().CheckNotiCondition(NotiConKind::ShopDailyFreeItem);

    // Targeted messages for the free products still buyable, in the day's order, then the summary.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].target, "d_free");
    EXPECT_EQ(all[1].target, "d_unlimited");
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(all[i].isOn);
        EXPECT_TRUE(all[i].hasTarget);
        // Daily products are named by their string id, so the index stays at -1.
        EXPECT_EQ(all[i].targetIdx, -1);
        EXPECT_EQ(all[i].kind, NotiConKind::ShopDailyFreeItem);
    }
    EXPECT_TRUE(all[2].isOn);
    EXPECT_FALSE(all[2].hasTarget);
    // In the order of targets: the unbound badge, d_free, d_taken, d_gold, d_unlimited.
    const std::vector<bool> on = {true, true, false, false, true};
    for (size_t i = 0; i < badges.size(); ++i) {
        SCOPED_TRACE("badge " + badges[i].target);
        EXPECT_EQ(badges[i].on, on[i]);
        EXPECT_EQ(badges[i].taken.size(), on[i] ? 1u : 0u);
    }

    // Once nothing free is left the summary goes off; a product's own dot is never turned off here.
    UserDataMan::data().shop()->Buy("d_free");
    // d_unlimited has to be left out, since a free product without a limit would keep the summary
    // on.
    SetDailyProducts({"d_free", "d_taken", "d_gold"});
    all.clear();
    Hub().CheckAllNotiConditions();
    // The full check covers other kinds too, but this listener is registered for one kind only,
    // and no targeted message is due, so just the summary arrives.
    ASSERT_EQ(all.size(), 1u);
    EXPECT_FALSE(all[0].isOn);
    EXPECT_FALSE(badges[0].on);
    EXPECT_TRUE(badges[1].on);
}

TEST_F(NotiManTest, TutorialDotsShowUntilTheirTutorialIsPlayed) {
    Hub().Init();
    Badge research;
    Badge pvp;
    NotiMan::Register("PlayedTutorialResearch", research.Call());
    NotiMan::Register("PlayedTutorialPvp", pvp.Call());

    Hub().CheckAllNotiConditions();
    EXPECT_TRUE(research.on);
    // Looks at the messages taken and not at the flag, since a flag that is off would also fit a
    // message saying off.
    EXPECT_TRUE(pvp.taken.empty()) << "the lobby's check does not cover PVP";
    Hub().CheckNotiCondition(NotiConKind::PlayedTutorialPvp);
    EXPECT_TRUE(pvp.on);

    UserDataMan::data().playInfo()->SetTutorialPlayed("research");
    UserDataMan::data().playInfo()->SetTutorialPlayed("pvp");
    Hub().CheckNotiCondition(NotiConKind::PlayedTutorialResearch);
    Hub().CheckNotiCondition(NotiConKind::PlayedTutorialPvp);
    EXPECT_FALSE(research.on);
    EXPECT_FALSE(pvp.on);

    Hub().CheckNotiCondition(NotiConKind::ShopGetsNewPackage);
    // A value the hub does not handle is reported in the log with its number, and the call returns
    // normally.
    Hub().CheckNotiCondition(static_cast<NotiConKind>(9));
    EXPECT_EQ(Errors("Wrong noti kind 9"), 1u);
}

TEST_F(NotiManTest, AStarRowIsWaitingWhenHeldStarsReachItAndItWasNotTaken) {
    UserData::StarReward& taken = *UserDataMan::data().starReward();
    struct Case {
        int32_t stars;
        std::vector<int32_t> takenIdx;
        bool waiting;
    };
    // Reaching a row exactly is enough: 40 stars with rows 0 and 1 taken leave the 40 row waiting.
    // 9 stars fall short of the first row at 10.
    const std::vector<Case> cases = {
        {30, {0}, true},      // the 20 row
        {30, {0, 1}, false},  // the 40 row needs more
        {9, {}, false},      {40, {0, 1}, true}, {40, {0, 1, 2}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stars) + " stars, " + std::to_string(c.takenIdx.size()) + " taken");
        UserDataMan::data().asset()->SetStar(c.stars);
        // The save lives through the whole loop, so rows taken in one case would otherwise count
        // in the next.
        taken.starPass.Clear();
        for (int32_t idx : c.takenIdx)
            taken.ReceiveStarPass(idx);
        EXPECT_EQ(Hub().HasReceivableStarReward(), c.waiting);
    }
}

TEST_F(NotiManTest, AChapterRewardWaitsForThreeStarsOnEveryStageUntilTaken) {
    UserData::Stages& stages = *UserDataMan::data().stages();
    stages.AddStage("normal_1_0", 0);  // the tutorial stage, played; it never holds stars
    for (int stage = 1; stage <= 9; ++stage)
        stages.AddStage("normal_1_" + std::to_string(stage), 3);
    // Nine stages at 3 give 27, and this one brings 29, one star short.
    stages.AddStage("normal_1_10", 2);
    EXPECT_FALSE(Hub().HasReceivableAllStarReward("normal_1")) << "29 of 30 stars";
    EXPECT_FALSE(Hub().HasReceivableAllStarReward());

    // Raises the saved result of the stage from 2 to 3, which makes 30.
    stages.StageClear("normal_1_10", 3);
    EXPECT_TRUE(Hub().HasReceivableAllStarReward("normal_1"));
    EXPECT_FALSE(Hub().HasReceivableAllStarReward("normal_2"));
    // Without an argument the question covers all chapters, and one waiting chapter is enough
    // although normal_2 has nothing.
    EXPECT_TRUE(Hub().HasReceivableAllStarReward());

    UserDataMan::data().starReward()->ReceiveChapterComplete("normal_1");
    EXPECT_FALSE(Hub().HasReceivableAllStarReward("normal_1"));
    EXPECT_FALSE(Hub().HasReceivableAllStarReward());
}

TEST_F(NotiManTest, DailyQuestDotsFollowTheStepsAndTheBoardsUntilAllBoardsAreTaken) {
    UnlockDailyQuests();
    EXPECT_FALSE(Hub().HasReceivableDailyQuest());
    // One goblin kill completes kill_goblin, which needs 1; kill_any stands at 1 of 3. No stamp is
    // earned until the quest is taken, so the board question stays false.
    Report(ConditionKind::Kill, 0, "m_goblin");
    EXPECT_TRUE(Hub().HasReceivableDailyQuest());
    EXPECT_FALSE(Hub().HasReceivableDailyQuestStepReward());

    UserData::Quests& quests = *UserDataMan::data().quests();
    // Five boards of 5 stamps with four already taken: the fifth is full and waiting.
    quests.daily.stamp = 25;
    quests.daily.stampStep = 4;
    EXPECT_TRUE(Hub().HasReceivableDailyQuestStepReward());
    QuestMan::In()->ReceiveDailyQuestStamp();
    EXPECT_FALSE(Hub().HasReceivableDailyQuestStepReward());
    // Shows that the quest itself still has a step to take, so the false below comes from the
    // finished boards.
    ASSERT_TRUE(QuestMan::In()->IsDailyQuestReceivable("kill_goblin"));
    EXPECT_FALSE(Hub().HasReceivableDailyQuest()) << "after the fifth board no quest dot shows";
}

}  // namespace
