// The quest, tutorial and analytics tables: tutorial look-ups by stage entry, wave end and scene,
// daily quest steps and their texts, the weighted stamp-board prize, and the keyed look-ups.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/rules/RulesTestFixture.h"
#include "data/tables/DailyQuest.h"
#include "data/tables/DailyQuestReward.h"
#include "data/tables/LogEvent.h"
#include "data/tables/LogParameter.h"
#include "data/tables/Tutorial.h"
#include "data/tables/TutorialMessage.h"
#include "engine/testing/Harness.h"
#include "foundation/Rands.h"

namespace {

// Texts in every supported language are the same, so the active language does not matter.
constexpr const char* kLang = R"({"version": "t", "data": {
    "quest_kill": ["Kill {0} monsters", "Kill {0} monsters"],
    "tuto_msg_10": ["Drag a trap card", "Drag a trap card"]
}})";

// Stage rows that other rows shadow by kind, event number, stage or wave; the first row is the
// tutorial scene's.
constexpr const char* kTutorial = R"({"version": "t", "data": {
    "scene":       {"id": "scene", "kind": 0, "condi": {"kind": "Stage", "eventNo": 0, "target": "normal_1_0", "count": 1}, "actionName": "InstallCo"},
    "lobbyEnter":  {"id": "lobbyEnter", "kind": 1, "condi": {"kind": "Stage", "eventNo": 0, "target": "normal_1_1", "count": 1}},
    "tabEnter":    {"id": "tabEnter", "kind": 2, "condi": {"kind": "Stage", "eventNo": 0, "target": "normal_1_1", "count": 1}},
    "winFirst":    {"id": "winFirst", "kind": 0, "condi": {"kind": "Stage", "eventNo": 1, "target": "normal_1_1", "count": 1}},
    "enter":       {"id": "enter", "kind": 0, "isLog": true, "condi": {"kind": "Stage", "eventNo": 0, "target": "normal_1_1", "count": 1}, "actionName": "MergeCo", "actionVal": "c003"},
    "lobbyWave4":  {"id": "lobbyWave4", "kind": 1, "condi": {"kind": "Wave", "eventNo": 0, "target": "normal_1_1", "count": 4}},
    "wave3":       {"id": "wave3", "kind": 0, "condi": {"kind": "Wave", "eventNo": 7, "target": "normal_1_1", "count": 3}},
    "otherWave3":  {"id": "otherWave3", "kind": 0, "condi": {"kind": "Wave", "eventNo": 0, "target": "normal_1_2", "count": 3}}
}})";

// The key is text, so its leading zeros count. messageLangId names a row of the Lang text above,
// and the two must change together.
constexpr const char* kTutorialMessage = R"({"version": "t", "data": {
    "0010": {"id": "0010", "kind": "guide", "guideSprite": "guide_drag", "characterSprite": "npc_smile", "messageLangId": "tuto_msg_10"}
}})";

// requires and stamps run side by side, one entry for each step counted from 0: step 2 needs 25
// and gives 2 stamps. explain names a row of the Lang text.
constexpr const char* kDailyQuest = R"({"version": "t", "data": {
    "q_kill": {"id": "q_kill", "sortOrder": 2, "explain": "quest_kill", "condiKind": "Kill", "eventNo": 0, "condiTarget": "", "requires": [3, 10, 25], "stamps": [1, 1, 2]}
}})";

// Here too the weights decide and not the ratio column: the first board has ratios 50, 30 and 20,
// but weights 0, 1 and 0 leave just the diamonds. The second board's only weight is 0, so nothing
// can be drawn from it. Boards are looked up by position from 0, so the one with No 1 is at index
// 0.
constexpr const char* kDailyQuestReward = R"({"version": "t", "data": [
    {"No": 1, "RequireStamp": 5, "rewardables": [
        {"reward": {"kind": 2, "id": "gold", "quantity": 100}, "ratio": 50},
        {"reward": {"kind": 2, "id": "diamond", "quantity": 10}, "ratio": 30},
        {"reward": {"kind": 1, "id": "cgBox_rare", "quantity": 1}, "ratio": 20}],
     "weights": [0, 1, 0]},
    {"No": 2, "rewardables": [{"reward": {"kind": 2, "id": "gold", "quantity": 5}}], "weights": [0]}
]})";

constexpr const char* kLogEvent = R"({"version": "t", "data": {
    "Tutorial_Complete": {"id": "Tutorial_Complete", "logName": "tutorial_{0}_complete", "isDefaultParam": true}
}})";

constexpr const char* kLogParameter = R"({"version": "t", "data": {
    "UserLv": {"id": "UserLv", "name": "user_level", "kind": "default"}
}})";

// Lang is loaded along with the tables under test because quest and message texts are resolved
// through it.
class QuestTutorialTablesTest : public ::testing::Test {
protected:
    bool Logged(const std::string& text) { return harness.LogLines().Contains(text); }

    // Built before the tables and destroyed after them, so that it is there while they load.
    engine::testing::Harness harness;
    rulestest::RulesTables tables{{
        {"Tables/Lang", kLang},
        {"Tables/Tutorial", kTutorial},
        {"Tables/TutorialMessage", kTutorialMessage},
        {"Tables/DailyQuest", kDailyQuest},
        {"Tables/DailyQuestReward", kDailyQuestReward},
        {"Tables/LogEvent", kLogEvent},
        {"Tables/LogParameter", kLogParameter},
    }};
};

TEST_F(QuestTutorialTablesTest, RowsReadWithTheirColumns) {
    const Tables::Tutorial::Data* enter = Tables::Tutorial::Get("enter");
    ASSERT_NE(enter, nullptr);
    // The kind column is a number in the text: 0 reads as stage and 2 as onTab. Reordering the
    // enum would change what the rows mean.
    EXPECT_EQ(enter->kind, Tables::Tutorial::Kind::stage);
    EXPECT_TRUE(enter->isLog);
    EXPECT_EQ(enter->actionName, "MergeCo");
    EXPECT_EQ(enter->actionVal, "c003");
    EXPECT_EQ(Tables::Tutorial::Get("tabEnter")->kind, Tables::Tutorial::Kind::onTab);

    const Tables::LogEvent::Data* event = Tables::LogEvent::Get("Tutorial_Complete");
    ASSERT_NE(event, nullptr);
    // The look-up returns the name as stored, with its {0} placeholder not yet filled in.
    EXPECT_EQ(event->logName, "tutorial_{0}_complete");
    EXPECT_TRUE(event->isDefaultParam);
    ASSERT_NE(Tables::LogParameter::Get("UserLv"), nullptr);
    EXPECT_EQ(Tables::LogParameter::Get("UserLv")->name, "user_level");

    const Tables::DailyQuest::Data* quest = Tables::DailyQuest::Get("q_kill");
    ASSERT_NE(quest, nullptr);
    // The number of steps is the length of the requires list, and steps count from 0, so the last
    // of three is step 2.
    EXPECT_EQ(quest->GetStepCount(), 3);
    EXPECT_EQ(quest->GetRequire(2), 25);
    EXPECT_EQ(quest->GetStamp(2), 2);
    EXPECT_EQ(quest->condiTarget, "");
}

TEST_F(QuestTutorialTablesTest, KeyedLookUpsOfAMissingIdLogAndGiveNull) {
    EXPECT_EQ(Tables::Tutorial::Get("t_none"), nullptr);
    EXPECT_EQ(Tables::TutorialMessage::Get("m_none"), nullptr);
    EXPECT_EQ(Tables::DailyQuest::Get("q_none"), nullptr);
    EXPECT_EQ(Tables::LogEvent::Get("e_none"), nullptr);
    EXPECT_EQ(Tables::LogParameter::Get("p_none"), nullptr);
    // The missing ids differ from table to table, so each line can be traced to one look-up. The
    // count of 1 shows that a failed look-up is reported once, as an error.
    for (const char* id : {"t_none", "m_none", "q_none", "e_none", "p_none"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(harness.LogLines().Count(engine::LogLevel::Error, std::string("Wrong Id ") + id), 1u);
    }
}

TEST_F(QuestTutorialTablesTest, StageEntryTutorialIsTheFirstStageRowOnEnterOfThatStage) {
    struct Case {
        const char* stage;
        std::optional<std::string> found;
    };
    // lobbyEnter and tabEnter come first and name the stage; winFirst names it with another event.
    const std::vector<Case> cases = {
        {"normal_1_1", "enter"},
        {"normal_1_0", "scene"},
        {"normal_1_2", std::nullopt},  // only a wave row names it
        {"normal_9_9", std::nullopt},
    };
    // A row has to pass four tests: its own kind is stage, its condition is Stage, the event
    // number is 0 and the target is the stage. For normal_1_1 three rows fail one of them before
    // "enter" passes. Finding no row is a normal result here and gives an empty optional.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        EXPECT_EQ(Tables::Tutorial::GetStageEnterTutorial(c.stage), c.found);
    }
}

TEST_F(QuestTutorialTablesTest, WaveEndTutorialMatchesWaveNumberAndStageOnStageRowsOnly) {
    struct Case {
        const char* stage;
        int32_t wave;
        std::optional<std::string> found;
    };
    const std::vector<Case> cases = {
        {"normal_1_1", 3, "wave3"},       // any event number
        {"normal_1_1", 4, std::nullopt},  // only a lobby row waits for wave 4
        {"normal_1_2", 3, "otherWave3"},
        {"normal_1_1", 1, std::nullopt},  // the enter row's count is 1, but its kind is Stage
        {"normal_1_1", -3, std::nullopt},
    };
    // The wave must equal the row's count exactly. Wave 3 finds wave3 although its event number is
    // 7, and -3 finds nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stage) + " wave " + std::to_string(c.wave));
        EXPECT_EQ(Tables::Tutorial::GetTutorialInWaveEnd(c.stage, c.wave), c.found);
    }
}

TEST_F(QuestTutorialTablesTest, StageTutorialsOfAStageAndTheSceneStage) {
    // Rows of kind stage that name the stage are listed in table order, whatever their condition
    // or event number. That lets in winFirst and wave3, and leaves out the lobby and tab rows that
    // name the same stage.
    EXPECT_EQ(Tables::Tutorial::GetTutorialInStages("normal_1_1"),
              (std::vector<std::string>{"winFirst", "enter", "wave3"}));
    EXPECT_TRUE(Tables::Tutorial::GetTutorialInStages("normal_9_9").empty());
    // This is the target of the table's first row, so inserting a row before "scene" would change
    // the answer.
    EXPECT_EQ(Tables::Tutorial::GetTutorialSceneStage(), "normal_1_0");
}

TEST_F(QuestTutorialTablesTest, QuestTextTakesTheStepsRequiredCountAndAStepPastTheLastLogsThenThrows) {
    const Tables::DailyQuest::Data& quest = *Tables::DailyQuest::Get("q_kill");
    // The {0} in the Lang text is replaced by the required count of the step, here 3 for step 0.
    EXPECT_EQ(quest.GetExplain(0), "Kill 3 monsters");
    EXPECT_EQ(quest.GetExplain(2), "Kill 25 monsters");  // the last step

    // Step 3 equals the step count and is the first one out of range. The line shows the step and
    // the count, and it appears once although the text also depends on the required count.
    EXPECT_THROW(quest.GetExplain(3), std::out_of_range);
    EXPECT_EQ(harness.LogLines().Count(engine::LogLevel::Error, "Over Step 3 / 3"), 1u);
    // A negative step is refused in the same way as one past the end.
    EXPECT_THROW(quest.GetRequire(-1), std::out_of_range);
    EXPECT_TRUE(Logged("Over Step -1 / 3"));
    EXPECT_THROW(quest.GetStamp(3), std::out_of_range);
}

TEST_F(QuestTutorialTablesTest, BoardPrizeIsDrawnByWeightAndAMissingBoardLogsThenThrows) {
    // A fixed seed makes the run repeatable. The expected prize does not depend on it, since one
    // candidate holds all the weight.
    Rands::SetSeed(7);
    for (int draw = 0; draw < 20; ++draw) {
        SCOPED_TRACE(draw);
        EXPECT_EQ(Tables::DailyQuestReward::GetReward(0), Reward(Reward::Kind::asset, "diamond", 10));
    }

    // Two boards make 0 and 1 the valid indexes. Get throws for others instead of returning null,
    // as the keyed tables do.
    EXPECT_THROW(Tables::DailyQuestReward::Get(2), std::out_of_range);
    EXPECT_TRUE(Logged("Wrong index 2"));
    EXPECT_THROW(Tables::DailyQuestReward::Get(-1), std::out_of_range);
    EXPECT_TRUE(Logged("Wrong index -1"));

    // Every weight 0: no candidate can be drawn, and the error says so instead of reading past
    // the candidates.
    EXPECT_THROW(Tables::DailyQuestReward::GetReward(1), std::out_of_range);
    // The 2 in this line is the board's No, while the call used index 1.
    EXPECT_TRUE(Logged("[Table] DailyQuestReward 2: no reward drawn"));
}

TEST_F(QuestTutorialTablesTest, TutorialMessageTextAndAMissingMessage) {
    // The look-up by id and the method of the row lead to the same Lang text.
    EXPECT_EQ(Tables::TutorialMessage::GetMsg("0010"), "Drag a trap card");
    EXPECT_EQ(Tables::TutorialMessage::Get("0010")->GetMessage(), "Drag a trap card");
    // GetMsg has no null to return for a missing row, so it throws after the same error line that
    // Get logs.
    EXPECT_THROW(Tables::TutorialMessage::GetMsg("0999"), std::out_of_range);
    EXPECT_TRUE(Logged("Wrong Id 0999"));
}

TEST(QuestTutorialTablesEmptyTest, TheSceneStageOfAnEmptyTutorialTableThrows) {
    engine::testing::Harness harness;
    rulestest::RulesTables tables{{{"Tables/Tutorial", R"({"version": "t", "data": {}})"}}};
    // Without this check the exception below could also come from a table that failed to load. It
    // pins the cause to a table that is loaded but has no rows.
    ASSERT_TRUE(Tables::Tutorial::isLoaded());
    EXPECT_THROW(Tables::Tutorial::GetTutorialSceneStage(), std::out_of_range);
    // Searching an empty table is no error: only the scene stage depends on a first row being
    // there.
    EXPECT_EQ(Tables::Tutorial::GetStageEnterTutorial("normal_1_1"), std::nullopt);
}

}  // namespace
