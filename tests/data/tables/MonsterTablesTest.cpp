// Monsters, their actives, skeleton rows and PVP level-up prices.
#include "data/tables/Monster.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "data/tables/MonsterActive.h"
#include "data/tables/MonsterAnim.h"
#include "data/tables/MonsterLvUpCost.h"
#include "data/tables/TableTestFixture.h"

namespace {

using Strings = std::vector<std::string>;

// Checks the monster tables through their typed rows, with the log as a second result beside each
// return value. Failures take different forms that callers must tell apart: an absent id gives a
// null pointer and a log line, an unknown grade gives None and an error, and a level without a row
// logs and throws. Tests that count or forbid log lines depend on order, so they clear the log or
// check for silence before provoking an error.
class MonsterTablesTest : public tabletest::LoadedTables {};

TEST_F(MonsterTablesTest, GradesAsEnumFlags) {
    struct Case {
        int32_t grade;
        MonsterGrade expected;
        bool logs;
    };
    // Grades 1 to 3 are the known ones; 0 and 4 are the nearest values outside and must give None
    // with one error.
    const Case cases[] = {{1, MonsterGrade::normal, false},
                          {2, MonsterGrade::rare, false},
                          {3, MonsterGrade::boss, false},
                          {0, MonsterGrade::None, true},
                          {4, MonsterGrade::None, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grade);
        harness.LogLines().Clear();
        // The conversion reads the grade of the row itself, so a row built by hand will do.
        Tables::Monster::Data row;
        row.grade = c.grade;
        EXPECT_EQ(row.GetGradeToEnum(), c.expected);
        EXPECT_EQ(ErrorsWith("테이블에 없던 등급 기입된 듯 합니다 테이블 확인해주세요 :  " +
                             std::to_string(c.grade)),
                  c.logs ? 1u : 0u);
    }
}

TEST_F(MonsterTablesTest, RowsDropsAndLists) {
    const Tables::Monster::Data& m1 = *Tables::Monster::Get("m1");
    EXPECT_EQ(m1.atkAttribute, MonAtkAttribute::Ground);
    EXPECT_EQ(m1.locate, LocateType::land);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(m1.GetDropGold(), 5);
    // The amount may differ between calls, so the test repeats the draw and checks the inclusive
    // range 1 to 3, not an exact value.
    for (int i = 0; i < 20; ++i) {
        const int32_t gold = Tables::Monster::Get("m2")->GetDropGold();
        EXPECT_GE(gold, 1);
        EXPECT_LE(gold, 3);
    }
    EXPECT_EQ(Tables::Monster::Get("m3")->GetBulletPrefab(), "Bullet_Arrow");
    EXPECT_EQ(Tables::Monster::GetUnlockTargets("normal_1_1"), (Strings{"m1", "m3"}));
    EXPECT_EQ(Tables::Monster::GetUnlockTargets("hell_9_9"), Strings{});
    // Chapters come as a pointer that is null when no monster belongs to them, unlike unlock
    // targets, which come back as an empty list.
    ASSERT_NE(Tables::Monster::GetMonstersInChapter("normal_1"), nullptr);
    EXPECT_EQ(*Tables::Monster::GetMonstersInChapter("normal_1"), (Strings{"m1", "m2"}));
    EXPECT_EQ(Tables::Monster::GetMonstersInChapter("normal_2"), nullptr);
    // Must stay ahead of the m404 look-up, which logs. It shows that a stage without unlocks and a
    // chapter without monsters are ordinary answers, not errors.
    EXPECT_TRUE(harness.LogLines().Lines().empty());

    EXPECT_EQ(Tables::Monster::Get("m404"), nullptr);
    EXPECT_TRUE(Logged("Wrong Id m404"));
    EXPECT_THROW(m1.GetBulletPrefab(), std::out_of_range);  // a melee monster names no projectile
}

TEST_F(MonsterTablesTest, ActivesAndTheirErrorText) {
    const Tables::MonsterActive::Data* active = Tables::MonsterActive::Get("act1");
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->condition, MonsterActiveCondition::LowHp);
    EXPECT_EQ(active->kind, MonsterActiveKind::Skill);
    // Exact comparison works here because 0.5 and 1.5 have exact binary float values.
    EXPECT_EQ(active->conditionDelays, (std::vector<float>{0.5f, 1.5f}));
    EXPECT_EQ(active->GetSkillPrefab(), "Skill_Slow");
    EXPECT_EQ(Tables::MonsterActive::Get("act404"), nullptr);
    EXPECT_EQ(ErrorsWith("Wrong Id - act404"), 1u);
}

TEST_F(MonsterTablesTest, AnimationSlots) {
    const Tables::MonsterAnim::Data* anim = Tables::MonsterAnim::GetWithMonsterId("m1");
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->size, MonsterAnimSize::Medium);
    EXPECT_FLOAT_EQ(anim->previewOffsetVector.x, 0.5f);
    EXPECT_FLOAT_EQ(anim->previewOffsetVector.y, -1.0f);
    using Kind = Tables::MonsterAnim::AnimKind;
    ASSERT_NE(anim->GetAniName(Kind::move), nullptr);
    EXPECT_EQ(*anim->GetAniName(Kind::move), "walk");
    ASSERT_NE(anim->GetAniName(Kind::skill_B), nullptr);
    // An empty slot still yields a pointer, to an empty string, while a value outside the enum
    // yields null. HasAnim gives false for both, so it is the simpler test for a playable slot.
    EXPECT_EQ(*anim->GetAniName(Kind::skill_B), "");
    EXPECT_FALSE(anim->HasAnim(Kind::skill_B));
    EXPECT_TRUE(anim->HasAnim(Kind::skill_A));
    EXPECT_EQ(anim->GetAniName(static_cast<Kind>(9)), nullptr);
    EXPECT_FALSE(anim->HasAnim(static_cast<Kind>(-1)));

    EXPECT_EQ(Tables::MonsterAnim::Get("ma404"), nullptr);
    EXPECT_TRUE(Logged("Wrong Id "));
    EXPECT_TRUE(Logged(" - ma404"));
}

TEST_F(MonsterTablesTest, LevelUpCostsByLevel) {
    EXPECT_EQ(Tables::MonsterLvUpCost::Get(1).reqGold, 100);
    EXPECT_EQ(Tables::MonsterLvUpCost::Get(3).reqKey, 3);  // the last row, without a log
    EXPECT_EQ(Tables::MonsterLvUpCost::GetReqGold(2), 200);
    // Compares addresses: both calls must return the same stored row, not equal copies.
    EXPECT_EQ(&Tables::MonsterLvUpCost::GetLast(), &Tables::MonsterLvUpCost::Get(3));
    EXPECT_TRUE(harness.LogLines().Lines().empty());

    // Levels start at 1 and the last row is 3, so these are one below, one above and a negative
    // level.
    for (int32_t lv : {0, 4, -1}) {
        SCOPED_TRACE(lv);
        harness.LogLines().Clear();
        EXPECT_THROW(Tables::MonsterLvUpCost::Get(lv), std::out_of_range);
        EXPECT_EQ(ErrorsWith("Wrong lv " + std::to_string(lv)), 1u);
    }
}

}  // namespace
