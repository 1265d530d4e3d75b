// The reaper perk: one roll per monster life below the threshold, the chance at its ends, the
// target filter, the reaper's blow and strike, and monsters that leave without dying.
#include <gtest/gtest.h>

#include "battle/traps/actor/ReaperMeteorWorld.h"
#include "engine/core/Time.h"

namespace reapertest {
namespace {

class ReaperTest : public ReaperMeteorWorld {};

TEST_F(ReaperTest, AMonsterGetsExactlyOneRollOnceItIsLowEnough) {
    ReaperSpawner* spawner = MakeReaper(50.0f, 100.0f);
    ASSERT_NE(spawner, nullptr);
    // MaxHp 40 at balance 1: the reaper's blow of MaxHp percent takes 16, not a kill.
    combattest::CombatMonster* monster = MakeMonster(0.0f, 40.0f);

    Hit(*monster, 5.0f);  // 87.5 %: too healthy, not judged
    EXPECT_EQ(perks->Count(UserSkillKind::Reaper), 0u);
    EXPECT_FALSE(spawner->IsChecked(monster));

    Hit(*monster, 17.0f);  // 45 %: judged, and at 100 % the reaper comes
    EXPECT_EQ(perks->Count(UserSkillKind::Reaper), 1u);
    EXPECT_NEAR(Hp(*monster), 2.0f, 1e-4f);
    EXPECT_TRUE(Alive(*monster));

    // Hidden and shown again (a transport) is the same life: no second roll, however often hit.
    monster->Owner()->SetActive(false);
    monster->Owner()->SetActive(true);
    for (int i = 0; i < 3; ++i)
        Hit(*monster, 0.5f);
    EXPECT_EQ(perks->Count(UserSkillKind::Reaper), 1u);
    EXPECT_NEAR(Hp(*monster), 0.5f, 1e-4f);
}

TEST_F(ReaperTest, TheChanceDecidesTheOneRollAtItsEnds) {
    struct Case {
        float ratio;
        size_t reaped;
    };
    for (const Case c : {Case{0.0f, 0}, Case{100.0f, 3}}) {
        SCOPED_TRACE(c.ratio);
        perks->etcSfx.clear();
        ReaperSpawner* spawner = MakeReaper(30.0f, c.ratio);
        ASSERT_NE(spawner, nullptr);
        std::vector<combattest::CombatMonster*> monsters;
        for (int i = 0; i < 3; ++i) {
            monsters.push_back(MakeMonster(static_cast<float>(i), 200.0f));
            Hit(*monsters.back(), 150.0f);  // 25 %
        }
        EXPECT_EQ(perks->Count(UserSkillKind::Reaper), c.reaped);
        for (combattest::CombatMonster* monster : monsters)
            // MaxHp 200 at balance 1: the blow of 400 kills.
            EXPECT_EQ(Alive(*monster), c.reaped == 0);

        // The roll is spent: a better chance later does not judge them again.
        spawner->Set(30.0f, 100.0f);
        for (combattest::CombatMonster* monster : monsters)
            if (Alive(*monster)) Hit(*monster, 1.0f);
        EXPECT_EQ(perks->Count(UserSkillKind::Reaper), c.reaped);
        // The dead are forgotten as their deaths are announced.
        EXPECT_EQ(spawner->_checkedMonsters.size(), 3u - c.reaped);
        spawner->Fin();
    }
}

TEST_F(ReaperTest, OnlyThePerksTargetsAreJudged) {
    MakeReaper(50.0f, 100.0f);
    combattest::CombatMonster* heavy = MakeMonster(0.0f, 200.0f);
    (*heavy->battle->stats)[STAT::Weight] = 100.0f;  // the perk's limit is 99
    Hit(*heavy, 150.0f);
    EXPECT_EQ(perks->Count(UserSkillKind::Reaper), 0u);
    EXPECT_TRUE(Alive(*heavy));
}

TEST_F(ReaperTest, TheReaperStrikesFromAboveTheMonsterAndReturnsToItsPool) {
    MakeReaper(50.0f, 100.0f);
    combattest::CombatMonster* monster = MakeMonster(1.5f, 40.0f);
    Hit(*monster, 22.0f);

    std::vector<Reaper*> out = Reapers();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0]->position(), monster->headUp()->Position());
    // Its blow is user-skill damage of MaxHp percent of MaxHp: 16 of 40.
    EXPECT_NEAR(Hp(*monster), 2.0f, 1e-4f);
    // The strike plays once (1 s) and the reaper goes back.
    const double struck = engine::Time::Elapsed();
    ASSERT_TRUE(harness.StepUntil(32, [&] { return Reapers().empty(); }));
    EXPECT_GE(engine::Time::Elapsed() - struck, 1.0);
}

TEST_F(ReaperTest, AMonsterBackFromThePoolIsJudgedAfresh) {
    ReaperSpawner* spawner = MakeReaper(50.0f, 0.0f);
    combattest::CombatMonster* monster = MakeMonster(0.0f, 200.0f);
    Hit(*monster, 150.0f);  // the one roll, lost
    ASSERT_TRUE(spawner->IsChecked(monster));

    // It carries a treasure off the map: recycled without dying, nothing is announced. The pool
    // hands the same object out again for a new monster with new stats.
    monster->Owner()->SetActive(false);
    monster->Owner()->SetActive(true);
    monster->Activate();
    NewLife(*monster, 200.0f);
    spawner->Set(50.0f, 100.0f);

    Hit(*monster, 150.0f);
    EXPECT_EQ(perks->Count(UserSkillKind::Reaper), 1u);
    EXPECT_FALSE(Alive(*monster));
}

}  // namespace
}  // namespace reapertest
