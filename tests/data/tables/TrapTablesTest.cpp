// Traps by id and merge level, their skeleton rows, projectiles and skills.
#include "data/tables/Trap.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "data/tables/Bullet.h"
#include "data/tables/Skill.h"
#include "data/tables/TableTestFixture.h"
#include "data/tables/TrapAnim.h"

namespace {

// The base class loads the fixture tables without clearing the log afterwards. The tests below
// expect exact line counts, so that load must itself log nothing.
class TrapTablesTest : public tabletest::LoadedTables {};

TEST_F(TrapTablesTest, MergeLevelsAreFoundByTheirNumbers) {
    for (int32_t lv : {1, 2, 3}) {
        SCOPED_TRACE(lv);
        // The fixture rows carry their level in other columns too: level 2 has skin "lv2" and
        // bulletOpt1 2.0, so a row of the wrong level shows up.
        const Tables::Trap::Data* row = Tables::Trap::Get("t001", lv);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->lv, lv);
        EXPECT_EQ(row->skinName, "lv" + std::to_string(lv));
        EXPECT_FLOAT_EQ(row->bulletOpt1, static_cast<float>(lv));
    }
    const Tables::Trap::Data& one = *Tables::Trap::Get("t001", 1);
    EXPECT_EQ(one.figureKind, FigureKind::top);
    EXPECT_EQ(one.trapLocateKind, TrapLocateKind::Bottom);
    EXPECT_EQ(one.guide, GuideKind::Tile);
    EXPECT_EQ(one.targetableLocate, LocateType::both);
    EXPECT_EQ(one.targetableGrade, MonsterGrade::all);
    EXPECT_EQ(one.GetBulletPrefab(), "Bullet_Arrow");
    EXPECT_EQ(one.GetSkillPrefab(), "Skill_Slow");
    // Look-ups that find their row leave no trace in the log.
    EXPECT_TRUE(harness.LogLines().Lines().empty());
}

TEST_F(TrapTablesTest, AnAbsentLevelOrTrapIsLoggedWithBoth) {
    EXPECT_EQ(Tables::Trap::Get("t001", 4), nullptr);
    EXPECT_EQ(ErrorsWith("Wrong Id t001 or 4"), 1u);
    // Here the trap itself is absent, not just the level, yet the message has the same form and
    // gives both values.
    EXPECT_EQ(Tables::Trap::Get("t404", 1), nullptr);
    EXPECT_EQ(ErrorsWith("Wrong Id t404 or 1"), 1u);
    // Untagged: the message starts with the text itself.
    EXPECT_EQ(harness.LogLines().Lines().front().message, "Wrong Id t001 or 4");
}

TEST_F(TrapTablesTest, BulletErrorsCarryTheTableTag) {
    EXPECT_NE(Tables::Bullet::Get("b001"), nullptr);
    EXPECT_EQ(Tables::Bullet::Get("b404"), nullptr);
    // Exactly one line: finding b001 logged nothing, and the miss is reported once.
    ASSERT_EQ(harness.LogLines().Lines().size(), 1u);
    EXPECT_EQ(harness.LogLines().Lines().front().message, "[Table] Key Not Found b404");
    // Skill reports a miss with other words than Bullet does.
    EXPECT_EQ(Tables::Skill::Get("s404"), nullptr);
    EXPECT_TRUE(Logged("Wrong Id s404"));
}

TEST_F(TrapTablesTest, GoingOnThroughAnAbsentRowIsAClearError) {
    // The t002 row exists, so it can be dereferenced. What is absent is the bullet it names,
    // b_missing, and that shows only when the prefab is asked for.
    const Tables::Trap::Data& missingBullet = *Tables::Trap::Get("t002", 1);
    try {
        (void)missingBullet.GetBulletPrefab();
        FAIL() << "no error";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "Tables::Bullet has no row \"b_missing\"");
    }
    EXPECT_THROW(Tables::TrapAnim::GetPreviewAnimations("ta404"), std::out_of_range);
}

TEST_F(TrapTablesTest, SkeletonRows) {
    const Tables::TrapAnim::Data* anim = Tables::TrapAnim::Get("ta001");
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->skeletonData, "trap_spike");
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(Tables::TrapAnim::GetPreviewAnimations("ta001"), (std::vector<std::string>{"idle", "attack"}));
    EXPECT_EQ(anim->previewAttatchment, "trap_preview");
}

}  // namespace
