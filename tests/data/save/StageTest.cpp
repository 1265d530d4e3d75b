// The stage results: best stars, the next playable stage of a chapter and the highest chapter of
// a difficulty among listed ones.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/rules/UnlockMan.h"
#include "data/save/SaveTestFixture.h"
#include "data/save/Stage.h"

namespace {

using savetest::SaveTest;
using UserData::Stages;
using StagesTest = SaveTest;

// Checks how stage results are stored and what is worked out from them. StageClear keeps one
// record per stage id with its best star count, where 0 stars means played but not won. The
// chapter and difficulty queries then pick out the records that belong to them and derive the next
// playable stage from the wins. The highest open chapter comes from the unlocks instead of the
// results, with the first chapter as the fallback.
TEST_F(StagesTest, TheBestStarCountStays) {
    Stages stages;
    stages.StageClear("normal_1_1", 0);  // a first loss still leaves a record
    EXPECT_TRUE(stages.EverPlayedBefore("normal_1_1"));
    EXPECT_FALSE(stages.IsClearBefore("normal_1_1"));
    stages.StageClear("normal_1_1", 3);
    stages.StageClear("normal_1_1", 2);
    EXPECT_EQ(stages.GetStarCount("normal_1_1"), 3);
    EXPECT_EQ(stages.GetStarCount("normal_1_2"), 0);
    EXPECT_FALSE(stages.EverPlayedBefore("normal_1_2"));
}

TEST_F(StagesTest, TheHighestPlayableStageFollowsTheWinsAndStopsAtTheLastStage) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, int32_t>> results;
        int32_t expected;
    };
    // The answer is one past the highest stage won, held at the last stage of the chapter. A win
    // on stage 2 alone gives 3 though stage 1 has no record, and a win on stage 3 stays at 3.
    // Losses, the tutorial and other chapters do not move it.
    const std::vector<Case> cases = {
        {"nothing played", {}, 1},
        {"tutorial only", {{"normal_1_0", 0}}, 1},
        {"first stage lost", {{"normal_1_1", 0}}, 1},
        {"first won, second lost", {{"normal_1_1", 2}, {"normal_1_2", 0}}, 2},
        {"a later stage won out of order", {{"normal_1_2", 1}}, 3},
        {"every stage won", {{"normal_1_1", 3}, {"normal_1_2", 3}, {"normal_1_3", 1}}, 3},
        {"wins in another chapter", {{"normal_2_1", 3}, {"hard_1_1", 3}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object for each case, since best results would otherwise add up from one case to
        // the next.
        Stages stages;
        for (const auto& [id, star] : c.results)
            stages.StageClear(id, star);
        EXPECT_EQ(stages.GetCurPlayableHighestStageNo("normal_1"), c.expected);
        EXPECT_EQ(stages.GetCurPlayableHighstStageId("normal_1"), "normal_1_" + std::to_string(c.expected));
    }
}

TEST_F(StagesTest, ChapterQueriesReadOnlyThatChaptersRecords) {
    Stages stages;
    stages.StageClear("normal_1_1", 3);
    stages.StageClear("normal_1_2", 2);
    stages.StageClear("normal_2_1", 1);
    stages.StageClear("lost_9_9", 3);  // a stage the tables no longer know
    EXPECT_EQ(stages.GetTotalStarCountInChapter("normal_1"), 5);
    EXPECT_EQ(stages.GetStages("normal_1").Keys(), (std::vector<std::string>{"normal_1_1", "normal_1_2"}));
    // Three of the four records count: the stage unknown to the tables belongs to no difficulty
    // and is passed over without an error.
    EXPECT_EQ(stages.GetStages(ChapterDiffKind::normal).Count(), 3u);
    stages.GetStages("normal_2").Get("normal_2_1")->star = 2;  // the records themselves
    EXPECT_EQ(stages.GetStarCount("normal_2_1"), 2);

    EXPECT_TRUE(stages.IsPossiblePlayStage("normal_1_1"));
    // Stage 3 opens through the win on stage 2. Without records, stage 2 stays shut below, while
    // the first stage of the hard chapter needs no earlier win.
    EXPECT_TRUE(stages.IsPossiblePlayStage("normal_1_3"));
    EXPECT_FALSE(Stages().IsPossiblePlayStage("normal_1_2"));
    EXPECT_TRUE(Stages().IsPossiblePlayStage("hard_1_1"));
}

TEST_F(StagesTest, TheHighestListedChapterOfADifficulty) {
    const std::vector<std::string> chapters = {"normal_2", "hard_1", "normal_3", "normal_1"};
    EXPECT_EQ(Stages::GetHighestChapterInDiff(chapters, ChapterDiffKind::normal), "normal_3");
    EXPECT_EQ(Stages::GetHighestChapterInDiff(chapters, ChapterDiffKind::hard), "hard_1");
    // No chapter of this difficulty is listed, so the answer is its first chapter and not an empty
    // id.
    EXPECT_EQ(Stages::GetHighestChapterInDiff(chapters, ChapterDiffKind::hell), "hell_1");
    EXPECT_EQ(
        Stages::GetHighestChapterInStages({"normal_1_3", "normal_2_1", "hard_1_1"}, ChapterDiffKind::normal),
        "normal_2");
    EXPECT_EQ(Stages::GetHighestChapterInStages({"normal_1_3"}, ChapterDiffKind::hard), "hard_1");
    Stages none;
    EXPECT_EQ(none.GetHighestChapter(ChapterDiffKind::normal), "normal_1");  // no chapter open yet
    // The higher chapter stands first, so taking the last match in place of the highest would
    // fail.
    UnlockMan::In()->alreadyUnlocks = {"chapter_n_3", "chapter_n_2"};
    EXPECT_EQ(none.GetHighestChapter(ChapterDiffKind::normal), "normal_3");
    EXPECT_EQ(none.GetHighestChapter(ChapterDiffKind::hard), "hard_1");
}

}  // namespace
