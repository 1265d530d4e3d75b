// Saved ids the tables no longer know are repaired at load with a log line each, and only tables
// that are loaded with rows judge them.
#include <gtest/gtest.h>

#include <memory>

#include "data/save/LocalData.h"
#include "data/save/SaveTestFixture.h"
#include "data/save/UserDataCheck.h"

namespace {

using savetest::SaveTest;

// Writes a save holding ids the tables lack, opens it again and checks both the repaired parts and
// the log lines. WriteStaleSave uses a LocalData of its own that is gone when it returns, so the
// second LocalData a test opens sees only what went through the file. The later tests change one
// condition each: no deck pages, tables without rows, and the check called directly on live parts
// with no reload.
class UserDataCheckTest : public SaveTest {
protected:
    // A save naming a card, a stage and a deck page the fixture's tables lack.
    void WriteStaleSave() {
        LocalData local;
        local.Open("UserData");
        local.cards()->AddCard("c999", 2);
        // A record without content is a separate case from an unknown id: it is dropped even when
        // the card table has no rows to judge by.
        local.cards()->Set("c002", nullptr);
        // The unknown id sits between two known ones, so the repair has to close the gap and keep
        // the order: c001, c003.
        local.decks()->At("first")->cards = {"c001", "c999", "c003"};
        local.gameCache()->deckNo = 4;
        local.gameCache()->stageId = "normal_7_1";
        local.stages()->Set("normal_7_1", std::make_shared<UserData::Stage>(3));
        local.stages()->Set("normal_1_1", std::make_shared<UserData::Stage>(1));
        local.playInfo()->bestStages.Set("normal", "normal_7_1");
        // This entry is valid and must outlive the repair, which forgets only the entry for
        // "normal" and not the whole map.
        local.playInfo()->bestStages.Set("hard", "hard_1_1");
        local.tickets()->Set("energy", nullptr);
        ASSERT_EQ(local.SaveAll(), SaveData::SaveResult::Saved);
    }
};

TEST_F(UserDataCheckTest, StaleIdsAreRepairedAtLoadAndLogged) {
    WriteStaleSave();
    LocalData local;
    ASSERT_TRUE(local.Open("UserData"));
    EXPECT_FALSE(local.cards()->IsHave("c999"));
    EXPECT_FALSE(local.cards()->Contains("c002"));
    EXPECT_TRUE(local.cards()->IsHave("c001"));
    EXPECT_EQ(local.decks()->At("first")->cards, (std::vector<std::string>{"c001", "c003"}));
    EXPECT_EQ(local.gameCache()->deckNo, 1);
    EXPECT_EQ(local.gameCache()->stageId, "normal_1_1");
    EXPECT_FALSE(local.stages()->Contains("normal_7_1"));
    EXPECT_EQ(local.stages()->At("normal_1_1")->star, 1);
    EXPECT_EQ(local.playInfo()->bestStages.Keys(), std::vector<std::string>{"hard"});
    EXPECT_FALSE(local.tickets()->Contains("energy"));

    EXPECT_TRUE(Logged("[UD] cards: unknown card id 'c999': dropped"));
    EXPECT_TRUE(Logged("[UD] cards: empty record 'c002': dropped"));
    EXPECT_TRUE(Logged("[UD] decks: unknown card id 'c999' on page 'first': taken off"));
    EXPECT_TRUE(Logged("[UD] gameCache: deck page 4 does not exist: page 1 is selected"));
    EXPECT_TRUE(Logged("[UD] gameCache: unknown stage id 'normal_7_1': the start stage is selected"));
    EXPECT_TRUE(Logged("[UD] stages: unknown stage id 'normal_7_1': dropped"));
    EXPECT_TRUE(Logged("[UD] playInfo: unknown best stage 'normal_7_1' of 'normal': forgotten"));
    EXPECT_TRUE(Logged("[UD] tickets: empty record 'energy': dropped"));
}

TEST_F(UserDataCheckTest, ASaveWithoutDeckPagesGetsTheStartPages) {
    {
        LocalData local;
        local.Open("UserData");
        local.decks()->Clear();
        // Page 2 exists only once the start pages are back. If the page number were judged against
        // the cleared decks first, it would fall back to page 1.
        local.gameCache()->deckNo = 2;
        ASSERT_EQ(local.SaveAll(), SaveData::SaveResult::Saved);
    }
    LocalData local;
    ASSERT_TRUE(local.Open("UserData"));
    EXPECT_EQ(local.decks()->GetPageCount(), 2);
    EXPECT_EQ(local.gameCache()->deckNo, 2);
}

TEST_F(UserDataCheckTest, TablesWithoutRowsJudgeNothing) {
    WriteStaleSave();
    // The save is written while the fixture's tables are still loaded, and the tables are swapped
    // before the reopening, so only the load meets the empty ones.
    Tables::TableMan::UnloadAll();
    // Card and Stage tables without rows; the shipped text for the rest.
    Tables::TableMan::SetTextSource([](std::string_view path) -> engine::ResourceResult<std::string> {
        if (path == "Tables/Card")
            return std::string(R"({"version":"1","data":{},"cards":{"Trap":[],"Magic":[]},)"
                               R"("cardDatas":{"Trap":[],"Magic":[]}})");
        if (path == "Tables/Stage") return std::string(R"({"version":"1","data":{},"chapters":{}})");
        return engine::Resources::LoadText(path);
    });
    Tables::TableMan::Load(Tables::RefKind::Client, false);
    LocalData local;
    ASSERT_TRUE(local.Open("UserData"));
    EXPECT_TRUE(local.cards()->IsHave("c999"));
    EXPECT_TRUE(local.stages()->Contains("normal_7_1"));
    // With no stage rows there is nothing to compare the id with, so it stays, whereas the full
    // tables replace it with normal_1_1.
    EXPECT_EQ(local.gameCache()->stageId, "normal_7_1");
    EXPECT_EQ(local.gameCache()->deckNo, 1);  // page 4 is missing whatever the tables say
    EXPECT_FALSE(local.cards()->Contains("c002"));
}

TEST_F(UserDataCheckTest, FindingChangesNothing) {
    LocalData local;
    local.Open("UserData");
    local.cards()->AddCard("c999", 1);
    // The lookup hands out the live parts by tag, so Repair below changes this LocalData directly,
    // without a save or a reload.
    auto lookup = [&](std::string_view tag) { return local.PartOf(tag); };
    // The finding names the part and the id but no action such as "dropped", because nothing has
    // been done yet.
    EXPECT_EQ(UserData::UserDataCheck::FindUnknownIds(lookup),
              std::vector<std::string>{"cards: unknown card id 'c999'"});
    EXPECT_TRUE(local.cards()->IsHave("c999"));
    // The result counts the repairs: one unknown card, one repair, and a second search finds
    // nothing.
    EXPECT_EQ(UserData::UserDataCheck::Repair(lookup), 1);
    EXPECT_TRUE(UserData::UserDataCheck::FindUnknownIds(lookup).empty());
}

}  // namespace
