// Chapters, stages and their id forms, waves and monster groups.
#include "data/tables/Stage.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "data/tables/Chapter.h"
#include "data/tables/MonsterGroup.h"
#include "data/tables/TableTestFixture.h"
#include "data/tables/Wave.h"

namespace {

using Strings = std::vector<std::string>;

// Runs the campaign tables against the rows that tabletest::LoadedTables supplies, from chapters
// down to monsters: a chapter owns stages, a stage plays wave rows, a wave row names monster
// groups, and a group lists its monsters. The cases build on that chain, so an expected number can
// follow from several tables. They also fix how look-ups fail, whether by null, an empty result, a
// logged line or std::out_of_range. The constructor sets the device language to English because
// the title checks compare English text.
class CampaignTablesTest : public tabletest::LoadedTables {
protected:
    CampaignTablesTest() {
        engine::DeviceFacts facts;
        facts.language = engine::SystemLanguage::English;
        engine::DeviceInfo::SetFacts(facts);
    }
    // Reduces rows to their ids so that a whole list, order included, compares in one expectation.
    // Each pointer is dereferenced unchecked, so the list must hold no null.
    static Strings Ids(const std::vector<const Tables::Stage::Data*>& stages) {
        Strings ids;
        for (const Tables::Stage::Data* stage : stages)
            ids.push_back(stage->id);
        return ids;
    }
};

TEST_F(CampaignTablesTest, IdsAreBuiltWithoutALookUp) {
    EXPECT_EQ(Tables::Stage::GenId(2, 5, ChapterDiffKind::hard), "hard_2_5");
    EXPECT_EQ(Tables::Stage::GenId("hard_2", 5), "hard_2_5");
    EXPECT_EQ(Tables::Stage::GenTutorialStageId(), "normal_1_0");
    EXPECT_EQ(Tables::Chapter::GenChapterID(ChapterDiffKind::hell, 4), "hell_4");
    EXPECT_EQ(Tables::Chapter::GetStartChapter(), "normal_1");
}

// Stage normal_1_1 plays w_a (waves 1-3) and then w_b (4-5).
TEST_F(CampaignTablesTest, WaveRowsByWaveNumber) {
    EXPECT_EQ(Tables::Stage::GetTotalWaveCount("normal_1_1"), 5);
    struct Case {
        int32_t wave;
        const char* row;  // null: beyond the last row
    };
    // Wave numbers start at 1 and run on across the rows: w_a covers three waves, so wave 4 is the
    // first one of w_b. Wave 6 lies past the total of 3 + 2 = 5 and gives null, not an error.
    const Case cases[] = {{1, "w_a"}, {2, "w_a"}, {3, "w_a"}, {4, "w_b"}, {5, "w_b"}, {6, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wave);
        const Tables::Wave::Data* row = Tables::Stage::GetCurWaveData("normal_1_1", c.wave);
        if (c.row == nullptr) {
            EXPECT_EQ(row, nullptr);
        } else {
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->id, c.row);
        }
    }
    EXPECT_EQ(Tables::Wave::Get("w_a")->count(), 3);
    // A wave row the table lacks is an error, not a silent gap.
    EXPECT_THROW(Tables::Stage::GetTotalWaveCount("normal_9_1"), std::out_of_range);
    EXPECT_THROW(Tables::Stage::GetCurWaveData("normal_9_1", 1), std::out_of_range);
    EXPECT_TRUE(Logged("Wrong Id w_missing"));
}

TEST_F(CampaignTablesTest, StagesInAChapterWithAndWithoutTheTutorial) {
    EXPECT_EQ(Ids(Tables::Stage::GetStagesInChapter("normal_1", false)),
              (Strings{"normal_1_1", "normal_1_2", "normal_1_3"}));
    // With the tutorial included, normal_1_0 stands second, so the order is not that of the stage
    // numbers. GetStageCount below still gives 3, the length of the list without it.
    EXPECT_EQ(Ids(Tables::Stage::GetStagesInChapter("normal_1", true)),
              (Strings{"normal_1_1", "normal_1_0", "normal_1_2", "normal_1_3"}));
    EXPECT_EQ(Tables::Stage::GetStageCount("normal_1"), 3);
    EXPECT_EQ(Tables::Stage::GetLastStageId("normal_1"), "normal_1_3");
    // A chapter with no stage counts as 0, but asking for its last stage throws, so callers must
    // check the count first.
    EXPECT_EQ(Tables::Stage::GetStageCount("hard_3"), 0);
    EXPECT_THROW(Tables::Stage::GetLastStage("hard_3"), std::out_of_range);
}

TEST_F(CampaignTablesTest, StageBeforeAStage) {
    struct Case {
        const char* stage;
        bool has;
        const char* before;
    };
    // normal_1_1 has no predecessor even though normal_1_0 exists: the tutorial stage is not
    // counted as the one before it.
    const Case cases[] = {{"normal_1_0", false, nullptr},
                          {"normal_1_1", false, nullptr},
                          {"normal_1_2", true, "normal_1_1"},
                          {"normal_1_3", true, "normal_1_2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        EXPECT_EQ(Tables::Stage::HasBeforeStage(c.stage), c.has);
        const Tables::Stage::Data* before = Tables::Stage::GetBeforeStageData(c.stage);
        if (c.before == nullptr) {
            EXPECT_EQ(before, nullptr);
        } else {
            ASSERT_NE(before, nullptr);
            EXPECT_EQ(before->id, c.before);
        }
    }
    EXPECT_FALSE(Tables::Stage::HasBeforeStage("normal_7_7"));
    EXPECT_TRUE(Logged("Wrong Id normal_7_7"));
}

// normal_1_2 plays w_a (g1, g2) and w_c (g1): g1 counts twice.
TEST_F(CampaignTablesTest, StageMonsterCountsCountAGroupListedTwiceTwice) {
    // By the group counts tested below, g1 holds 3 monsters and g2 holds 2, so the total is 2 * 3
    // + 2 = 8, which equals 5 + 2 + 1.
    DicInt counts = Tables::Stage::Get("normal_1_2")->GenerateStageMonsterLists();
    EXPECT_EQ(counts.Keys(), (Strings{"m1", "m2", "m3"}));
    EXPECT_EQ(counts.Get("m1"), 5);
    EXPECT_EQ(counts.Get("m2"), 2);
    EXPECT_EQ(counts.Get("m3"), 1);
    EXPECT_TRUE(Tables::Stage::Get("normal_9_1")->GenerateStageMonsterLists().Empty());
}

// The stage icons are sprites, checked with the atlases in TableResourcesTest.
TEST_F(CampaignTablesTest, StageEnergyCostText) {
    EXPECT_EQ(Tables::Stage::Get("normal_1_1")->GetEnergyCost(), "x5");
}

TEST_F(CampaignTablesTest, ChapterTitlesAndDifficulties) {
    EXPECT_EQ(Tables::Chapter::Get("normal_1")->GetTitle(), "1. Cellar");
    EXPECT_EQ(Tables::Chapter::Get("hard_3")->GetTitle(), "Hard 3. Caves");
    // Works on a copy, so the shared row keeps its difficulty for the checks that follow.
    Tables::Chapter::Data odd = *Tables::Chapter::Get("hard_3");
    odd.diff = ChapterDiffKind::Max;
    EXPECT_EQ(odd.GetDifficultyName(), std::nullopt);

    ASSERT_NE(Tables::Chapter::GetChapters(ChapterDiffKind::normal), nullptr);
    EXPECT_EQ(Tables::Chapter::GetChapters(ChapterDiffKind::normal)->size(), 2u);
    EXPECT_EQ(Tables::Chapter::GetLastChapterNo(ChapterDiffKind::normal), 2);
    EXPECT_EQ(Tables::Chapter::GetLastChapterNo(ChapterDiffKind::hard), 3);
    // A difficulty without chapters gives null and a log line, while the last chapter number has
    // no value to return and throws.
    EXPECT_EQ(Tables::Chapter::GetChapters(ChapterDiffKind::hell), nullptr);
    EXPECT_TRUE(Logged("Wrong diff hell"));
    EXPECT_THROW(Tables::Chapter::GetLastChapterNo(ChapterDiffKind::hell), std::out_of_range);
    EXPECT_EQ(Tables::Chapter::GetThemeKind("normal_1"), ThemeKind::Chapter_1);
    EXPECT_EQ(Tables::Chapter::GetChapterDiff("hard_3"), ChapterDiffKind::hard);
    EXPECT_THROW(Tables::Chapter::GetNo("hell_1"), std::out_of_range);
}

TEST_F(CampaignTablesTest, BonusSkillsLeaveOutTheExceptions) {
    std::set<std::string> seen;
    // The draw is random, so it is repeated until both allowed skills have almost surely appeared.
    // An empty draw would enter the set as "none" and fail the comparison.
    for (int i = 0; i < 60; ++i)
        seen.insert(Tables::Chapter::GetBonusSkill("normal_1").value_or("none"));
    EXPECT_EQ(seen, (std::set<std::string>{"us1", "us3"}));
    EXPECT_EQ(Tables::Chapter::GetBonusSkill("normal_2"), std::nullopt);
    EXPECT_EQ(Tables::Chapter::GetBonusSkill("hard_3"), std::nullopt);
}

// A draw that can never succeed ends with an error instead of drawing for ever.
TEST_F(CampaignTablesTest, RandomGroupsSkipTheUsedOnesAndEnd) {
    const Tables::Wave::Data& wave = *Tables::Wave::Get("w_b");  // g2, g3
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(wave.GetRandGroup({"g2"}), "g3");
    std::set<std::string> seen;
    for (int i = 0; i < 60; ++i)
        seen.insert(wave.GetRandGroup({}).value_or("none"));
    EXPECT_EQ(seen, (std::set<std::string>{"g2", "g3"}));
    // The order of the used groups does not matter: naming both in reverse still leaves nothing to
    // draw.
    EXPECT_EQ(wave.GetRandGroup({"g3", "g2"}), std::nullopt);
    EXPECT_TRUE(Logged("[Table] Wave w_b: every one of its 2 monster groups is already used"));
}

TEST_F(CampaignTablesTest, MonsterGroupCountsAndGrades) {
    EXPECT_EQ(Tables::MonsterGroup::GetMonsterCountInGroup("g1"), 3);
    EXPECT_EQ(Tables::MonsterGroup::GetMonsterCountInGroup("g2"), 2);
    EXPECT_EQ(Tables::MonsterGroup::GetHeighstGradeMonster("g1"), 2);
    EXPECT_EQ(Tables::MonsterGroup::GetHeighstGradeMonster("g3"), 3);
    // An existing group with no monsters has highest grade 0; an unknown group id throws instead.
    EXPECT_EQ(Tables::MonsterGroup::GetHeighstGradeMonster("g_empty"), 0);
    EXPECT_EQ(Tables::MonsterGroup::Get("g1")->parties[0].term, 0.5f);
    EXPECT_THROW(Tables::MonsterGroup::GetMonsterCountInGroup("g404"), std::out_of_range);
}

TEST_F(CampaignTablesTest, TableChecks) {
    // Chapter hard_3 has no stage.
    EXPECT_FALSE(Tables::Stage::CheckHasAllChapterStage());
    EXPECT_TRUE(Logged("테이블 시트 항목 에러 챕터 hard_3 에 해당하는 스테이지가 한개도없습니다"));
    // w_a (waves 1-3) has two groups, of highest grades 2 and 1, and is typed normal while g1 is 2.
    EXPECT_FALSE(Tables::Wave::CheckMonsterWaveGrade());
    EXPECT_TRUE(Logged("몬스터 그룹수가 웨이브 수보다 적습니다"));
    EXPECT_TRUE(
        Logged("등급이 섞여있습니다. 같은 웨이브엔 최대등급이 같은 그룹으로만 적혀야합니다. w_a 그룹 g2 "
               "적힌타입 normal"));
    // The message above still reports the type as normal, so the check itself raises it to rare,
    // to match the grade 2 of g1. Calling the check therefore changes the loaded row.
    EXPECT_EQ(Tables::Wave::Get("w_a")->type, Tables::WaveType::rare);
}

}  // namespace
