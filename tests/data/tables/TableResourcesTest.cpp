// The pictures, skeletons and videos that table rows hand out: each from its own atlas or resource
// folder, by the row's own column, with misses logged and rows the tables lack a clear error.
#include "data/tables/TableResources.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/DynamicResMan.h"
#include "app/TableResourceSource.h"
#include "data/tables/Card.h"
#include "data/tables/CardGrade.h"
#include "data/tables/Chapter.h"
#include "data/tables/Monster.h"
#include "data/tables/MonsterAnim.h"
#include "data/tables/Stage.h"
#include "data/tables/Stat.h"
#include "data/tables/TableTestFixture.h"
#include "data/tables/Trap.h"
#include "data/tables/TrapAnim.h"

namespace {

using Atlas = DynamicResMan::Atlas;

// A view whose sprite library is the fixture's atlases (tests/fixtures/tables/Sprites).
engine::testing::HarnessOptions WithFixtureAtlases() {
    engine::ViewOptions view;
    view.spriteFolder = tabletest::FixtureRoot() / "Sprites";
    engine::testing::HarnessOptions options;
    options.view = view;
    return options;
}

class TableResourcesTest : public ::testing::Test {
protected:
    TableResourcesTest() {
        Tables::TableMan::Load(Tables::RefKind::Client, false);
        TableResourceSource::Install();
        resources = DynamicResMan::In();
        // The atlases no row here reads are absent from the fixture, and say so once.
        harness.LogLines().Clear();
    }
    size_t Errors(const std::string& text = {}) {
        return harness.LogLines().Count(engine::LogLevel::Error, text);
    }
    static Tables::Stage::Data StageOf(ChapterDiffKind diff, StageDiffKind stageDiff) {
        Tables::Stage::Data stage;
        stage.chapDiff = diff;
        stage.stageDiff = stageDiff;
        return stage;
    }

    engine::testing::Harness harness{WithFixtureAtlases()};
    tabletest::TableSandbox sandbox{tabletest::FixtureRoot()};
    DynamicResMan* resources = nullptr;
};

struct SpriteCase {
    const char* what;
    std::function<engine::SpritePtr()> get;
    Atlas atlas;
    const char* sprite;  // the name in that atlas
};

// Every name lives in one atlas only, so a getter of the wrong atlas misses, and the frame, back and
// pack names differ, so reading the wrong column gives another sprite.
TEST_F(TableResourcesTest, RowPicturesComeFromTheirOwnAtlasByTheirOwnColumn) {
    const std::vector<SpriteCase> cases = {
        {"card row", [] { return Tables::Card::Get("c001")->GetSprite(); }, Atlas::cards, "card_c001"},
        {"card by id", [] { return Tables::Card::GetSprite("c002"); }, Atlas::cards, "card_c002"},
        {"frame of a legendary card", [] { return Tables::Card::GetFrame("c004"); }, Atlas::cards,
         "frame_legendary"},
        {"back of a rare card", [] { return Tables::Card::GetFrameBack("c002"); }, Atlas::cards, "back_rare"},
        {"grade frame", [] { return Tables::CardGrade::Get(3)->GetSprite(); }, Atlas::cards, "frame_epic"},
        {"grade frame by id", [] { return Tables::CardGrade::GetSprite("legendary"); }, Atlas::cards,
         "frame_legendary"},
        {"grade back", [] { return Tables::CardGrade::Get("normal")->GetBackSprite(); }, Atlas::cards,
         "back_normal"},
        {"grade pack", [] { return Tables::CardGrade::Get(2)->GetPackSprite(); }, Atlas::itemBox,
         "packs_rare"},
        {"stat icon", [] { return Tables::Stat::Get(STAT::MaxHp)->GetSprite(); }, Atlas::stat, "icon_MaxHp"},
        {"chapter row", [] { return Tables::Chapter::Get("normal_1")->GetSprite(); }, Atlas::chapters,
         "chapter_normal_1"},
        {"chapter by id", [] { return Tables::Chapter::GetSprite("normal_2"); }, Atlas::chapters,
         "chapter_normal_2"},
        {"monster portrait", [] { return Tables::Monster::Get("m2")->GetSprite(); }, Atlas::monsters,
         "mon_m2"},
        {"boss stage", [] { return Tables::Stage::Get("normal_1_3")->GetStageBossIconSprite(); },
         Atlas::lobby, "UI_icon_stage_boss"},
        {"middle-boss stage", [] { return Tables::Stage::Get("normal_1_2")->GetStageBossIconSprite(); },
         Atlas::lobby, "UI_icon_stage_middleBoss"},
        {"normal difficulty", [] { return Tables::Stage::Get("normal_1_1")->GetChapterDiffIconSprite(); },
         Atlas::lobby, "UI_icon_stage1"},
        {"hard difficulty",
         [] { return StageOf(ChapterDiffKind::hard, StageDiffKind::normal).GetChapterDiffIconSprite(); },
         Atlas::lobby, "UI_icon_stage2"},
        {"hell difficulty",
         [] { return StageOf(ChapterDiffKind::hell, StageDiffKind::boss).GetChapterDiffIconSprite(); },
         Atlas::lobby, "UI_icon_stage3"},
    };
    for (const SpriteCase& c : cases) {
        SCOPED_TRACE(c.what);
        const engine::SpritePtr expected = resources->AtlasOf(c.atlas).Get(c.sprite);
        ASSERT_NE(expected, nullptr) << "the fixture atlas lacks " << c.sprite;
        EXPECT_EQ(c.get(), expected);
    }
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(TableResourcesTest, StagesWithoutAnIconLookNothingUp) {
    EXPECT_EQ(Tables::Stage::Get("normal_1_1")->GetStageBossIconSprite(), nullptr);
    EXPECT_EQ(StageOf(ChapterDiffKind::Max, StageDiffKind::Max).GetStageBossIconSprite(), nullptr);
    EXPECT_EQ(StageOf(ChapterDiffKind::Max, StageDiffKind::boss).GetChapterDiffIconSprite(), nullptr);
    EXPECT_EQ(harness.LogLines().Lines().size(), 0u);
}

TEST_F(TableResourcesTest, APictureTheAtlasLacksIsLoggedAndNone) {
    // hard_3 names chapter_hard_3, which the chapter atlas does not hold.
    EXPECT_EQ(Tables::Chapter::GetSprite("hard_3"), nullptr);
    EXPECT_EQ(Errors("Res not found - chapter_hard_3"), 1u);
    Tables::Monster::Data monster = *Tables::Monster::Get("m1");
    monster.spriteName = "card_c001";  // a card picture is no monster portrait
    EXPECT_EQ(monster.GetSprite(), nullptr);
    EXPECT_EQ(Errors("Res not found - card_c001"), 1u);
}

// Going on through a row the tables lack is an error naming it, after the look-up's own log.
TEST_F(TableResourcesTest, AbsentRowsAreAClearError) {
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"card picture", [] { (void)Tables::Card::GetSprite("c404"); }, "Wrong Id c404"},
        {"card frame", [] { (void)Tables::Card::GetFrame("c404"); }, "Wrong Id c404"},
        {"card back", [] { (void)Tables::Card::GetFrameBack("c404"); }, "Wrong Id c404"},
        {"grade frame", [] { (void)Tables::CardGrade::GetSprite("mythic"); }, "Wrong Id mythic"},
        {"chapter", [] { (void)Tables::Chapter::GetSprite("hell_9"); }, "Wrong Id hell_9"},
        {"trap level", [] { (void)Tables::Trap::GetSkeletonData("t001", 4); }, "Wrong Id t001 or 4"},
        {"trap skeleton row", [] { (void)Tables::TrapAnim::GetSkeletonData("ta404"); }, "Wrong Id ta404"},
        {"monster skeleton row", [] { (void)Tables::MonsterAnim::GetSkeletonData("ma404"); }, "- ma404"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        harness.LogLines().Clear();
        EXPECT_THROW(c.call(), std::out_of_range);
        EXPECT_EQ(Errors(c.logged), 1u);
    }
}

TEST_F(TableResourcesTest, SkeletonDataComesFromTheRowsFolderAndName) {
    const auto spike = Tables::Trap::GetSkeletonData("t001", 1);
    ASSERT_NE(spike, nullptr);
    EXPECT_EQ(spike->Name(), "trap_spike");
    // Every trap of that skeleton row shares the one loaded asset.
    EXPECT_EQ(Tables::Trap::GetSkeletonData("t003", 1), spike);
    EXPECT_EQ(Tables::TrapAnim::GetSkeletonData("ta001"), spike);

    const auto goblin = Tables::MonsterAnim::Get("ma1")->GetSkeletonData();
    ASSERT_NE(goblin, nullptr);
    EXPECT_EQ(goblin->Name(), "mon_goblin");
    EXPECT_EQ(Tables::MonsterAnim::GetSkeletonData("ma1"), goblin);
    EXPECT_EQ(Errors(), 0u);

    // A row naming an asset the folder lacks gives none, logged with the path it looked in.
    Tables::MonsterAnim::Data missing = *Tables::MonsterAnim::Get("ma1");
    missing.skeletonData = "mon_ghost";
    EXPECT_EQ(missing.GetSkeletonData(), nullptr);
    EXPECT_EQ(Errors("Skeletons/Monsters/mon_ghost"), 1u);
}

TEST_F(TableResourcesTest, CardPreviewVideoByName) {
    const VideoClipPtr clip = Tables::Card::Get("c001")->GetVideoClip();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, "card_c001_preview");
    EXPECT_EQ(clip->file.filename(), "card_c001_preview.webm");
    EXPECT_EQ(Errors(), 0u);
    // A card without a preview has none.
    EXPECT_EQ(Tables::Card::Get("c002")->GetVideoClip(), nullptr);
}

}  // namespace
