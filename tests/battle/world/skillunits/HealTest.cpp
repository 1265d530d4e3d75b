// The healing skills: SelfHeal heals its own monster by a plain share of its maximum; LowestHeal
// heals the most wounded monster in range by a share times its grade's balance, never one at full
// health, the earlier one on equal ratios. Both go back to their pool.
#include <gtest/gtest.h>

#include "SkillUnitWorld.h"
#include "battle/world/SkillUnit/LowestHeal.h"
#include "battle/world/SkillUnit/SelfHeal.h"

namespace skillunittest {
namespace {

constexpr const char* kSelfHeal = "sk_m121_heal";    // prefabName "SelfHeal"
constexpr const char* kLowestHeal = "sk_m111_heal";  // prefabName "LowestHeal"

using HealTest = SkillUnitWorld;

TEST_F(HealTest, SelfHealAddsTheShareOfMaxHpWithoutTheGradeBalance) {
    SkillMonster* boss = MakeMonster("m121", glm::vec3(0.0f), 50.0f, 200.0f);  // grade 3
    ASSERT_NE(Cast<SelfHeal>("SelfHeal", Record(kSelfHeal, boss, 25), boss->position()), nullptr);
    EXPECT_FLOAT_EQ(Hp(*boss), 100.0f);
    EXPECT_EQ(Idle<Skill>(PoolFactory::SKILL, "SelfHeal"), 1u);

    HitTrap* notAMonster = MakeTrap(glm::vec3(0.0f), 0);
    ASSERT_NE(Cast<SelfHeal>("SelfHeal", Record(kSelfHeal, notAMonster, 25), glm::vec3(0.0f)), nullptr);
    EXPECT_FLOAT_EQ(Hp(*boss), 100.0f);
    EXPECT_EQ(Idle<Skill>(PoolFactory::SKILL, "SelfHeal"), 1u);
}

TEST_F(HealTest, LowestHealPicksTheEarlierOfTheMostWoundedInRange) {
    SkillMonster* healer = MakeMonster("m111", glm::vec3(0.0f), 90.0f);             // 0.9
    SkillMonster* first = MakeMonster("m111", glm::vec3(1.0f, 0.0f, 0.0f), 50.0f);  // 0.5, grade 2
    SkillMonster* tied = MakeMonster("m101", glm::vec3(-2.0f, 0.0f, 0.0f), 50.0f);  // 0.5, later
    SkillMonster* far = MakeMonster("m101", glm::vec3(3.5f, 0.0f, 0.0f), 10.0f);    // out of range
    SkillMonster* full = MakeMonster("m101", glm::vec3(0.5f, 0.0f, 0.0f));

    ASSERT_NE(Cast<LowestHeal>("LowestHeal", Record(kLowestHeal, healer, 25, 3.0f), healer->position()),
              nullptr);

    EXPECT_FLOAT_EQ(Hp(*first), 65.0f);  // 25 % x the grade-2 balance 0.6 of 100
    EXPECT_FLOAT_EQ(Hp(*tied), 50.0f);
    EXPECT_FLOAT_EQ(Hp(*far), 10.0f);
    EXPECT_FLOAT_EQ(Hp(*healer), 90.0f);
    EXPECT_FLOAT_EQ(Hp(*full), 100.0f);
    EXPECT_EQ(Idle<Skill>(PoolFactory::SKILL, "LowestHeal"), 1u);
}

TEST_F(HealTest, LowestHealMayHealItsOwnerAndNobodyAtFullHealth) {
    SkillMonster* healer = MakeMonster("m101", glm::vec3(0.0f), 40.0f);  // grade 1: balance 1
    SkillMonster* other = MakeMonster("m101", glm::vec3(1.0f, 0.0f, 0.0f), 60.0f);
    ASSERT_NE(Cast<LowestHeal>("LowestHeal", Record(kLowestHeal, healer, 25, 3.0f), glm::vec3(0.0f)),
              nullptr);
    EXPECT_FLOAT_EQ(Hp(*healer), 65.0f);
    EXPECT_FLOAT_EQ(Hp(*other), 60.0f);

    stage->units.clear();
    SkillMonster* a = MakeMonster("m101", glm::vec3(0.0f));
    MakeMonster("m101", glm::vec3(1.0f, 0.0f, 0.0f));
    // A heal of a full monster is capped and leaves no trace in its hit points: ask the search.
    auto* heal =
        dynamic_cast<LowestHeal*>(PoolFactory::GenerateSkill<>("LowestHeal", holders->skillHoler.Get()));
    ASSERT_NE(heal, nullptr);
    heal->Init(Record(kLowestHeal, a, 25, 3.0f));
    EXPECT_EQ(heal->FindLowest(), nullptr);
}

}  // namespace
}  // namespace skillunittest
