// The unlocks: silent rebuild at start, unlocking by event with the lobby's announcement, rows
// sharing a key, empty targets and zero counts, the effects on the shop, pass and PVP parts, the
// chapter gates, and the rebuild after the progress went down.
#include "data/rules/UnlockMan.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/rules/CondiMan.h"
#include "data/rules/RulesTestFixture.h"
#include "data/save/PvpInfo.h"
#include "data/save/UserDataMan.h"
#include "data/tables/Constant.h"
#include "foundation/DevelopeCommon/Broadcaster.h"
#include "foundation/TimeMan.h"

namespace {

// Rows keyed by UnlockKind names, plus one whose id is no member. Categories: game 0, lobby 1,
// chapter 2, shop 3, promotion 4, pass 5, contents 6.
constexpr const char* kUnlock = R"({"version": "t", "data": {
    "sellTrap":        {"id": "sellTrap", "category": 0, "contentsId": "", "condi": {"kind": "Kill", "eventNo": 0, "target": "m_goblin", "count": 3}},
    "notAKind":        {"id": "notAKind", "category": 0, "contentsId": "", "condi": {"kind": "Kill", "eventNo": 0, "target": "m_goblin", "count": 1}},
    "cardTrash":       {"id": "cardTrash", "category": 0, "contentsId": "", "condi": {"kind": "Kill", "eventNo": 0, "target": "m_goblin", "count": 5}},
    "bonusBox":        {"id": "bonusBox", "category": 1, "contentsId": "", "condi": {"kind": "Stage", "eventNo": 4, "target": "", "count": 2}},
    "gameSpeed":       {"id": "gameSpeed", "category": 0, "contentsId": "", "condi": {"kind": "Ad", "eventNo": 0, "count": 0}},
    "chapter_n_2":     {"id": "chapter_n_2", "category": 2, "contentsId": "normal_2", "condi": {"kind": "Stage", "eventNo": 1, "target": "normal_1_5", "count": 1}},
    "package001":      {"id": "package001", "category": 3, "contentsId": "package001", "condi": {"kind": "Gold", "eventNo": 0, "count": 100}},
    "limitPackage001": {"id": "limitPackage001", "category": 4, "contentsId": "limit001", "condi": {"kind": "Stage", "eventNo": 6, "count": 1}},
    "limitPackage002": {"id": "limitPackage002", "category": 4, "contentsId": "limit002", "condi": {"kind": "Pvp", "eventNo": 1, "count": 1}},
    "trapPass":        {"id": "trapPass", "category": 5, "contentsId": "trapPass", "condi": {"kind": "Wave", "eventNo": 0, "count": 2}},
    "pvpTab":          {"id": "pvpTab", "category": 6, "contentsId": "pvp", "condi": {"kind": "Pvp", "eventNo": 0, "count": 1}}
}})";

// Each card names the chapter that gates it: one in the start chapter, one in a chapter opened by
// a row of kUnlock, one in a chapter that no row opens.
constexpr const char* kCard = R"({"version": "t", "data": {
    "c_start": {"id": "c_start", "grade": 1, "unlockChapter": "normal_1"},
    "c_second": {"id": "c_second", "grade": 1, "unlockChapter": "normal_2"},
    "c_hard": {"id": "c_hard", "grade": 2, "unlockChapter": "hard_1"}
}, "cards": {}, "cardDatas": {}})";

// Two groups are the least that lets PVP draw two different ones.
constexpr const char* kNicks = R"({"version": "t", "data": [], "groups": {"g1": ["ann", "bob"], "g2": ["cat"]}})";

using Strings = std::vector<std::string>;

// The save of the data folder open, and the announcements of the event bus recorded.
class UnlockManTest : public ::testing::Test {
protected:
    // The members below are built before this body runs, so the tables are in place when the save
    // opens. The listener is on before Boot, so an announcement made during the start would be
    // recorded too.
    UnlockManTest() {
        UserDataMan::data().Open("UserData");
        DevelopeCommon::Broadcaster<std::string>::EnableListener(Constant::Event::UnlockFunc, listener);
    }
    // The listener captures this, so it has to leave the bus before the fixture is gone.
    ~UnlockManTest() override {
        DevelopeCommon::Broadcaster<std::string>::DisableListener(Constant::Event::UnlockFunc, listener);
    }

    static Progress& Saved() { return UserDataMan::data().playInfo()->progress; }
    static UnlockMan& Unlocks() { return *UnlockMan::In(); }
    // Without a target the report carries none at all, which is not the same as an empty one: see
    // the empty target test.
    static void Report(ConditionKind kind, int32_t eventNo, std::optional<std::string> target = std::nullopt,
                       int32_t count = 1) {
        CondiMan::In()->BroadCast(kind, eventNo, target, count);
    }
    // The boot's start of the bus, which starts the unlocks.
    static void Boot() { CondiMan::In()->Init(); }
    // Clears first, so the result holds only what this lobby visit announced. OnLobbyUnlock calls
    // the listener before it returns, and an id it has announced is no longer pending.
    Strings Announce() {
        announced.clear();
        Unlocks().OnLobbyUnlock();
        return announced;
    }
    bool Logged(const std::string& text) { return harness.LogLines().Contains(text); }

    // The order of these members matters: they are built from the top and destroyed from the
    // bottom, so the harness outlives the tables and the listener goes before the list it writes
    // to.
    engine::testing::Harness harness;
    rulestest::RulesTables tables{
        {{"Tables/Unlock", kUnlock}, {"Tables/Card", kCard}, {"Tables/UserNicks", kNicks}}};
    Strings announced;
    DevelopeCommon::Call<std::string> listener{[this](std::string id) { announced.push_back(id); }};
};

TEST_F(UnlockManTest, TwoRowsOnOneKeyOpenAtTheirOwnCountsAndAreAnnouncedOnceEach) {
    Boot();
    struct Step {
        bool sellTrap;   // count 3
        bool cardTrash;  // count 5
    };
    // One entry for each kill. The third meets count 3, the fifth count 5, and the sixth shows
    // that going past a count changes nothing.
    const std::vector<Step> afterReport = {
        {false, false}, {false, false}, {true, false}, {true, false}, {true, true}, {true, true},
    };
    for (size_t report = 0; report < afterReport.size(); ++report) {
        SCOPED_TRACE("kill " + std::to_string(report + 1));
        Report(ConditionKind::Kill, 0, "m_goblin");
        EXPECT_EQ(Unlocks().IsUnlock(UnlockKind::sellTrap), afterReport[report].sellTrap);
        EXPECT_EQ(Unlocks().IsUnlock(UnlockKind::cardTrash), afterReport[report].cardTrash);
        if (report == 2) {
            // Pending only: the id waits here until the lobby announces it.
            EXPECT_EQ(Unlocks().curUnlocks, Strings{"sellTrap"});
        }
    }
    EXPECT_TRUE(Unlocks().HasUnlocks());
    EXPECT_EQ(Announce(), (Strings{"sellTrap", "cardTrash"}));
    EXPECT_FALSE(Unlocks().HasUnlocks());
    // A seventh kill still matches both rows, but rows that are already open must not become
    // pending again.
    Report(ConditionKind::Kill, 0, "m_goblin");
    EXPECT_TRUE(Announce().empty());
    EXPECT_EQ(Unlocks().alreadyUnlocks, (Strings{"sellTrap", "cardTrash"}));  // each listed once

    // A row whose id is no UnlockKind member never opens, and the start says why.
    EXPECT_TRUE(Logged("[Table] Unlock notAKind is no UnlockKind member: skipped"));
    EXPECT_FALSE(Unlocks().IsUnlock("notAKind"));
}

TEST_F(UnlockManTest, ProgressReachedInAnEarlierRunUnlocksAtStartWithoutAnnouncement) {
    // The key is built from kind, event number and target. It is set before Boot because the start
    // reads the saved totals; 5 meets both the 3 and the 5.
    Saved().Set("Kill_0_m_goblin", 5);
    Saved().Set("Wave_0_", 1);  // one short of the trap pass
    Boot();
    EXPECT_TRUE(Unlocks().IsUnlock(UnlockKind::sellTrap));
    EXPECT_TRUE(Unlocks().IsUnlock("cardTrash"));
    EXPECT_FALSE(Unlocks().IsUnlock(UnlockKind::trapPass));
    EXPECT_FALSE(Unlocks().HasUnlocks());
    EXPECT_TRUE(Announce().empty());

    // The same kind of total reached now is announced.
    Report(ConditionKind::Wave, 0);
    // Tells a row opened by a report since the start from one the start found already met.
    EXPECT_TRUE(Unlocks().IsUnlockThisTime(UnlockKind::trapPass));
    EXPECT_FALSE(Unlocks().IsUnlockThisTime(UnlockKind::sellTrap));
    EXPECT_EQ(Announce(), Strings{"trapPass"});
}

// The row has the target "", the reports have none. An event compares the targets themselves, so
// they do not match; the start compares only the saved total under the printed key, and 3 is
// enough for count 2.
TEST_F(UnlockManTest, AnEmptyTargetRowNeverOpensByEventButOpensAtTheNextStart) {
    Boot();
    for (int i = 0; i < 3; ++i)
        Report(ConditionKind::Stage, static_cast<int32_t>(ConditionKindStage::enterTotal));
    EXPECT_EQ(Saved().Get("Stage_4_"), 3u);  // both targets print the same key
    EXPECT_FALSE(Unlocks().IsUnlock(UnlockKind::bonusBox));

    Boot();  // the next run
    EXPECT_TRUE(Unlocks().IsUnlock(UnlockKind::bonusBox));
    EXPECT_TRUE(Announce().empty());
}

// At start a total of 0 does not count as reaching 0, otherwise the row would be open for every
// new player. By event, the first report is enough.
TEST_F(UnlockManTest, ARowWithCountZeroNeedsSomeProgressAtStartButOpensAtTheFirstReport) {
    Boot();
    EXPECT_FALSE(Unlocks().IsUnlock(UnlockKind::gameSpeed));
    Report(ConditionKind::Ad, 0);
    EXPECT_TRUE(Unlocks().IsUnlock(UnlockKind::gameSpeed));
    EXPECT_EQ(Announce(), Strings{"gameSpeed"});

    Boot();  // a later run with that progress
    EXPECT_TRUE(Unlocks().IsUnlock(UnlockKind::gameSpeed));
}

TEST_F(UnlockManTest, ShopAndPromotionRowsOpenTheirProductOnceAndTheFirstGainedPromotionIsOffered) {
    Boot();
    // The clock is set before NowJs is read, so the opening time can be compared exactly.
    harness.Device().SetUtcNowMs(1'700'000'000'000);
    const int64_t openedAt = TimeMan::NowJs();
    // This is reported first so that the order of gaining and the order in the table differ; the
    // offer below follows the order of gaining.
    Report(ConditionKind::Pvp, 1);    // limitPackage002, later in the table
    Report(ConditionKind::Stage, 6);  // limitPackage001
    // One report may pass the count in a single step: 150 against 100. A shop row is no promotion,
    // so it does not take part in the offer.
    Report(ConditionKind::Gold, 0, std::nullopt, 150);
    EXPECT_EQ(Unlocks().GetUnlockPromotion(), "limit002");

    const UserData::Shop& shop = *UserDataMan::data().shop();
    // Products are recorded under the contentsId of the row, not its id: limitPackage002 opens
    // limit002.
    for (const char* product : {"limit002", "limit001", "package001"}) {
        SCOPED_TRACE(product);
        const UserData::BuyInfo* record = shop.rec.Find(product);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->openTs, openedAt);
        EXPECT_EQ(record->ts, 0);
        EXPECT_EQ(record->bc, 0);
    }

    // Every start applies the effects again: the records stay as they were, with a warning.
    harness.Device().SetUtcNowMs(1'700'000'600'000);
    Boot();
    // The clock has moved on by 600 seconds, so a second opening would have changed this time.
    EXPECT_EQ(shop.rec.Find("package001")->openTs, openedAt);
    EXPECT_TRUE(Logged("이미 오픈된 상품 package001"));
    EXPECT_FALSE(Unlocks().GetUnlockPromotion().has_value());  // nothing pending after a start
}

TEST_F(UnlockManTest, ThePassRowOpensTheTrapPassOnlyWhileItWasNeverOpened) {
    Boot();
    harness.Device().SetUtcNowMs(1'700'000'000'000);
    const int64_t openedAt = TimeMan::NowJs();
    // The row needs a count of 2, so the pass opens on the second of these reports.
    Report(ConditionKind::Wave, 0);
    Report(ConditionKind::Wave, 0);
    UserData::TrapPass& trapPass = UserDataMan::data().pass()->trapPass;
    EXPECT_EQ(trapPass.openTs, openedAt);
    EXPECT_EQ(trapPass.season, 1);

    harness.Device().SetUtcNowMs(1'700'000'600'000);
    Boot();
    EXPECT_EQ(trapPass.openTs, openedAt);  // the first opening stays

    // An opening time of 0 alone looks like a pass that was never opened; the season of 3 is what
    // keeps the start from opening it again and setting it back to season 1.
    trapPass.openTs = 0;
    trapPass.season = 3;  // opened seasons ago
    Boot();
    EXPECT_EQ(trapPass.openTs, 0);
    EXPECT_EQ(trapPass.season, 3);
}

TEST_F(UnlockManTest, TheContentsRowPvpOpensPvp) {
    Boot();
    EXPECT_FALSE(Unlocks().IsUnlock(UnlockKind::pvpTab));
    Report(ConditionKind::Pvp, 0);
    EXPECT_TRUE(Unlocks().IsUnlock(UnlockKind::pvpTab));
    EXPECT_EQ(Announce(), Strings{"pvpTab"});
    // The first opening gives two different nickname groups, kept through a later rebuild.
    const UserData::PvpRanking& ranking = UserDataMan::data().pvpInfo()->ranking;
    // Stops the test here if a group is missing, since the lines below dereference both.
    ASSERT_TRUE(ranking.leagueGroup.has_value() && ranking.matchingGroup.has_value());
    EXPECT_NE(*ranking.leagueGroup, *ranking.matchingGroup);
    // A copy, because ranking refers to the live save and would follow a new draw.
    const std::string league = *ranking.leagueGroup;
    Unlocks().CheckAlreayUnlocks();
    EXPECT_EQ(*ranking.leagueGroup, league);
}

TEST_F(UnlockManTest, ChaptersOpenByTheirRowAndGateTheCards) {
    Boot();
    EXPECT_TRUE(Unlocks().IsUnlockChapter("normal_1"));  // the start chapter
    EXPECT_FALSE(Unlocks().IsUnlockChapter("normal_2"));
    EXPECT_FALSE(Unlocks().IsUnlockChapter("hard_1"));  // no row opens it
    // The start chapter is open without a row and is not listed here; only chapters opened by a
    // row are.
    EXPECT_TRUE(Unlocks().GetUnlockChapters().empty());
    EXPECT_EQ(Unlocks().GetUnlockCards(), Strings{"c_start"});

    // Has to match the chapter row in kind, event number and target; another stage would leave
    // normal_2 closed.
    Report(ConditionKind::Stage, static_cast<int32_t>(ConditionKindStage::win), "normal_1_5");
    EXPECT_TRUE(Unlocks().IsUnlockChapter("normal_2"));
    EXPECT_EQ(Unlocks().GetUnlockChapters(), Strings{"normal_2"});
    // The list follows the open chapters: normal_2 adds c_second, while c_hard stays out because
    // hard_1 is closed.
    EXPECT_EQ(Unlocks().GetUnlockCards(), (Strings{"c_start", "c_second"}));
}

TEST_F(UnlockManTest, ARebuildAfterTheProgressWentDownTakesBackWhatItNoLongerMeets) {
    Boot();
    for (int i = 0; i < 5; ++i)
        Report(ConditionKind::Kill, 0, "m_goblin");
    ASSERT_TRUE(Unlocks().IsUnlock(UnlockKind::cardTrash));

    // Written straight to the save, so no event is sent and nothing changes until the rebuild
    // below.
    Saved().Set("Kill_0_m_goblin", 3);  // a cloud copy of an earlier progress came in
    Unlocks().CheckAlreayUnlocks();
    EXPECT_TRUE(Unlocks().IsUnlock(UnlockKind::sellTrap));
    EXPECT_FALSE(Unlocks().IsUnlock(UnlockKind::cardTrash));
    // Both ids were pending after the five kills. The rebuild drops the one that is locked again
    // and keeps the other, which is still due its announcement.
    EXPECT_EQ(Announce(), Strings{"sellTrap"});  // no announcement of what is locked again

    // 3 + 2 = 5 meets the count again, and the row is announced as if newly opened.
    Report(ConditionKind::Kill, 0, "m_goblin", 2);
    EXPECT_TRUE(Unlocks().IsUnlock(UnlockKind::cardTrash));
    EXPECT_EQ(Announce(), Strings{"cardTrash"});
}

TEST_F(UnlockManTest, UnlockAllHoldsThroughARebuildUntilReset) {
    Boot();
    // No progress has been reported, so each row open below is open through this call alone.
    Unlocks().UnlockAll();
    for (const char* id : {"sellTrap", "cardTrash", "bonusBox", "chapter_n_2", "trapPass", "pvpTab"}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(Unlocks().IsUnlock(id));
    }
    EXPECT_FALSE(Unlocks().HasUnlocks());
    EXPECT_EQ(UserDataMan::data().pass()->trapPass.season, 1);  // effects applied

    // By the saved totals alone this rebuild would lock every row again, so UnlockAll has to be
    // remembered beyond the list of open rows.
    Unlocks().CheckAlreayUnlocks();
    EXPECT_TRUE(Unlocks().IsUnlock(UnlockKind::cardTrash));

    // Locks the rows at once and also ends the effect of UnlockAll: the rebuild after it goes by
    // the saved totals, which are still empty.
    Unlocks().ResetAllData();
    EXPECT_FALSE(Unlocks().IsUnlock(UnlockKind::sellTrap));
    Unlocks().CheckAlreayUnlocks();
    EXPECT_FALSE(Unlocks().IsUnlock(UnlockKind::cardTrash));
}

// The id differs from sellTrap only in spelling. It has to give locked and a log line, not an
// exception, so a typo in a caller stays visible.
TEST_F(UnlockManTest, AnIdThatIsNoUnlockKindIsLockedAndLogged) {
    Boot();
    EXPECT_FALSE(Unlocks().IsUnlock("sell_trap"));
    EXPECT_TRUE(Logged("IsUnlock: sell_trap is no UnlockKind member"));
}

// The start chapter must not depend on a table row, or an empty table would leave the player
// without a chapter to play.
TEST(UnlockManEmptyTableTest, OnlyTheStartChapterIsOpenWithAnEmptyUnlockTable) {
    engine::testing::Harness harness;
    rulestest::RulesTables tables{{{"Tables/Unlock", R"({"version": "t", "data": {}})"}}};
    UserDataMan::data().Open("UserData");
    CondiMan::In()->Init();
    EXPECT_TRUE(UnlockMan::In()->IsUnlockChapter("normal_1"));
    EXPECT_FALSE(UnlockMan::In()->IsUnlockChapter("normal_2"));
}

}  // namespace
