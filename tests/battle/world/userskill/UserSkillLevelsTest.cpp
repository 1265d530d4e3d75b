// Taking skills: levels capped at the row's maximum, stats set to the level's values (not summed),
// the order the skills were first taken, the battle's own condition counts, and the clean slate of
// a new battle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/world/userskill/UserSkillWorld.h"
#include "data/rules/CondiKey.h"
#include "data/rules/CondiMan.h"
#include "data/rules/ConditionKind.h"

namespace userskilltest {
namespace {

using LevelsTest = UserSkillWorld;

TEST_F(LevelsTest, TheMaximumLevelKeepsTheLastLevelsValuesInEverySlot) {
    // The first and third lists hold a fourth value, 9, although the row stops at level 3. A level
    // that ran past the maximum would therefore show up as a 9 in either stat.
    AddRow("s_merge", UserSkillKind::MergeManaBonus, 3,
           {{USStat::MergeManaBonusMin, {1, 2, 3, 9}},
            {USStat::None, {50, 60, 70}},
            {USStat::MergeManaBonusMax, {4, 5, 6, 9}}});
    struct Step {
        int32_t lv;
        float min;
        float max;
        bool isMax;
    };
    // The last step repeats the third: the fourth AddSkill leaves level 3 with 3 and 6. Step two
    // gives 2 and 5, not 3 and 9, because each level replaces the values of the one before.
    for (const Step& step :
         std::vector<Step>{{1, 1, 4, false}, {2, 2, 5, false}, {3, 3, 6, true}, {3, 3, 6, true}}) {
        SCOPED_TRACE(step.lv);
        perks->data.AddSkill("s_merge");
        EXPECT_EQ(perks->data.GetLv("s_merge"), step.lv);
        EXPECT_EQ(perks->data.IsMaxLv("s_merge"), step.isMax);
        EXPECT_FLOAT_EQ(perks->GetStat(USStat::MergeManaBonusMin), step.min);
        EXPECT_FLOAT_EQ(perks->GetStat(USStat::MergeManaBonusMax), step.max);
    }
    // The None slot writes nothing, whatever its list holds.
    EXPECT_FALSE(perks->data.stats.Contains(USStat::None));
    // Two entries come from three slots: the minimum and maximum bonus. A stored None slot would
    // make it three.
    EXPECT_EQ(perks->data.stats.Count(), 2u);
}

TEST_F(LevelsTest, SkillsAreListedInTheOrderFirstTakenAndUnknownIdsChangeNothing) {
    AddRow("s_b", UserSkillKind::RefundBonus, 3, {{USStat::RefundBonus, {10, 20, 30}}});
    AddRow("s_a", UserSkillKind::KillManaBonus, 3, {{USStat::KillManaBonus, {5, 6, 7}}});
    perks->data.AddSkill("s_b");
    perks->data.AddSkill("s_a");
    // The second take raises s_b to level 2 but must not move it behind s_a or list it twice.
    perks->data.AddSkill("s_b");
    // No row has this id, so it must end up with level 0, no place in the key list and a line in
    // the log.
    perks->data.AddSkill("s_missing");

    EXPECT_EQ(perks->data.skillLvs.Keys(), std::vector<std::string>({"s_b", "s_a"}));
    EXPECT_EQ(perks->data.GetLv("s_b"), 2);
    EXPECT_EQ(perks->data.GetLv("s_missing"), 0);
    EXPECT_FALSE(perks->data.IsMaxLv("s_missing"));
    EXPECT_TRUE(perks->data.HasSkill(UserSkillKind::KillManaBonus));
    EXPECT_FALSE(perks->data.HasSkill("s_missing"));
    EXPECT_TRUE(Logged("s_missing"));
    EXPECT_TRUE(perks->data.HasStat(USStat::RefundBonus));
    EXPECT_FALSE(perks->data.HasStat(USStat::Atk));
    // A stat that no taken skill has set reads as zero, so callers need no check beforehand.
    EXPECT_FLOAT_EQ(perks->GetStat(USStat::Atk), 0.0f);
}

TEST_F(LevelsTest, ABattleCountsItsOwnConditionsAndANewBattleForgetsEverything) {
    AddRow("s_b", UserSkillKind::RefundBonus, 3, {{USStat::RefundBonus, {10, 20, 30}}});
    perks->data.AddSkill("s_b");
    // The condition bus hands kills to the battle while the stage plays; each monster id apart.
    CondiMan::In()->BroadCast(ConditionKind::Kill, 0, std::string("m_a"), 1);
    // The last argument is an amount that is added up: 1 + 2 gives 3 for m_a, while m_b keeps its
    // own 1.
    CondiMan::In()->BroadCast(ConditionKind::Kill, 0, std::string("m_a"), 2);
    CondiMan::In()->BroadCast(ConditionKind::Kill, 0, std::string("m_b"), 1);
    EXPECT_EQ(perks->data.progress.Get(CondiKey(ConditionKind::Kill, 0, std::string("m_a"))), 3u);
    EXPECT_EQ(perks->data.progress.Get(CondiKey(ConditionKind::Kill, 0, std::string("m_b"))), 1u);

    stage->state = StageBase::State::End;  // between battles nothing is counted
    CondiMan::In()->BroadCast(ConditionKind::Kill, 0, std::string("m_a"), 1);
    EXPECT_EQ(perks->data.progress.Get(CondiKey(ConditionKind::Kill, 0, std::string("m_a"))), 3u);

    // Fin alone must empty levels, stats and progress; these checks run before Init, so Init
    // cannot hide something left behind.
    perks->Fin();
    EXPECT_EQ(perks->data.skillLvs.Count(), 0u);
    EXPECT_EQ(perks->data.stats.Count(), 0u);
    EXPECT_EQ(perks->data.progress.Get(CondiKey(ConditionKind::Kill, 0, std::string("m_a"))), 0u);
    perks->Init(stage);
    EXPECT_FALSE(perks->data.HasSkill("s_b"));
}

TEST_F(LevelsTest, TheCheatGivesOneLevelOfEverySkill) {
    AddRow("s_b", UserSkillKind::RefundBonus, 3, {{USStat::RefundBonus, {10, 20, 30}}});
    // With a maximum of 1, the second GetAllSkill leaves s_a at 1 while s_b climbs to 2.
    AddRow("s_a", UserSkillKind::KillManaBonus, 1, {{USStat::KillManaBonus, {5}}});
    perks->GetAllSkill();
    perks->GetAllSkill();
    EXPECT_EQ(perks->data.GetLv("s_b"), 2);
    EXPECT_EQ(perks->data.GetLv("s_a"), 1);
}

}  // namespace
}  // namespace userskilltest
