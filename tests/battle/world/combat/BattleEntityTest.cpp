// A monster's hit points: the amount a hit takes (boss bonus, user-skill percentage, grade
// balance), what a hit shows, the order of a death, healing, and the entity's lifecycle.
#include "battle/world/BattleEntity.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/world/BuffContainer.h"
#include "battle/world/Logic_Battle.h"
#include "battle/world/MonsterBody.h"
#include "battle/world/combat/CombatWorld.h"
#include "data/rules/StatResearch.h"
#include "data/rules/UserMan.h"

namespace {

using combattest::CombatMonster;
using combattest::Journal;
using GD::DmgType;
using GD::FxType;

// The tests vary just the amount, the type and the effect. The hit is always melee, and the
// remaining arguments stay null and empty.
GD::DamagableData Hit(float damage, DmgType type = DmgType::normal, FxType fx = FxType::normal) {
    return GD::DamagableData::New(damage, nullptr, fx, type, GD::RangeType::melee, "");
}

class BattleEntityTest : public combattest::CombatWorld {
protected:
    // Replaces the whole research object, so the boss bonus is the one stat set in it. 50 raises a
    // normal boss hit of 30 to 45.
    void SetBossResearch(float percent) {
        UserMan::In()->rStat = std::make_shared<StatResearch>();
        (*UserMan::In()->rStat)[STAT::R_BossDmgUp] = percent;
    }
};

struct AmountCase {
    const char* name;
    const char* monsterId;  // m101 grade 1, m111 grade 2, m121 grade 3 (boss)
    StageMode mode;
    float bossResearch;  // percent
    // Plain hit points for a normal hit, but a percentage of MaxHp for a user skill: 10 takes 20
    // of 200 at grade 1.
    float damage;
    DmgType type;
    float hpLeft;  // of 200
};

const std::vector<AmountCase> kAmounts = {
    {"a normal hit takes its damage", "m101", StageMode::Chapter, 50, 30, DmgType::normal, 170},
    {"user skill 10 takes 10 % of MaxHp at grade 1", "m101", StageMode::Chapter, 0, 10, DmgType::userSkill,
     180},
    {"user skill 10 at grade 2 is balanced by 0.7", "m111", StageMode::Chapter, 0, 10, DmgType::userSkill,
     186},
    {"user skill on a boss: percent x boss bonus x balance", "m121", StageMode::Chapter, 50, 10,
     DmgType::userSkill, 200 - 0.4f * 15 * 2},
    {"a boss takes the research bonus in a chapter", "m121", StageMode::Chapter, 50, 30, DmgType::normal,
     155},
    {"and in the tutorial", "m121", StageMode::Tutorial, 50, 30, DmgType::normal, 155},
    {"but not in PVP", "m121", StageMode::Invasion, 50, 30, DmgType::normal, 170},
    {"nor without the research", "m121", StageMode::Chapter, 0, 30, DmgType::normal, 170},
};

TEST_F(BattleEntityTest, HitAmountsFollowTheBossAndUserSkillRules) {
    for (const AmountCase& c : kAmounts) {
        SCOPED_TRACE(c.name);
        // Mode and research have to be set before the hit, since both decide whether the boss
        // bonus applies.
        stageMan->mode = c.mode;
        SetBossResearch(c.bossResearch);
        // battle refers to the newest monster, so each case starts from a full 200.
        CombatMonster* monster = MakeMonster(c.monsterId, 200);
        EXPECT_FALSE(monster->TakeDamage(Hit(c.damage, c.type)));
        EXPECT_NEAR(battle->GetCurHp(), c.hpLeft, 1e-3f);
        EXPECT_NEAR(battle->GetHpRatio(), c.hpLeft / 200, 1e-5f);
    }
}

TEST_F(BattleEntityTest, AHitThatLeavesTheMonsterAliveShowsItselfThenRunsReaperAndLowHp) {
    struct Case {
        FxType fx;
        Journal expected;
    };
    const std::vector<Case> cases = {
        {FxType::normal, {"render.DoHitAnim", "fx.normal", "perks.DoReaper", "active.TryActive.LowHp"}},
        {FxType::burning, {"render.DoHitAnim", "fx.burning", "perks.DoReaper", "active.TryActive.LowHp"}},
        // Ice lowers the hit points without the flash.
        {FxType::ice, {"fx.ice", "perks.DoReaper", "active.TryActive.LowHp"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.fx));
        CombatMonster* monster = MakeMonster("m101", 200);
        // The monster must hold a LowHp active for the last journal entry to appear at all.
        actives->has = {MonsterActiveCondition::LowHp};
        EXPECT_FALSE(monster->TakeDamage(Hit(50, DmgType::normal, c.fx)));
        // The whole journal is compared, so an extra step or a changed order fails as well.
        EXPECT_EQ(journal, c.expected);
        EXPECT_EQ(bar->shown, (std::vector<float>{0.75f}));
        EXPECT_TRUE(battle->status.isLive);
    }
}

TEST_F(BattleEntityTest, AStunnedMonsterDoesNotTryItsLowHpActive) {
    CombatMonster* monster = MakeMonster();
    actives->has = {MonsterActiveCondition::LowHp};
    // The stun stops the monster's own decision. The flash, the effect and the reaper still run.
    battle->status.isStun = true;
    monster->TakeDamage(Hit(10));
    EXPECT_EQ(journal, (Journal{"render.DoHitAnim", "fx.normal", "perks.DoReaper"}));
}

TEST_F(BattleEntityTest, ExactlyZeroHitPointsKillsInOrder) {
    struct Case {
        const char* name;
        float damage;
    };
    for (const Case& c : {Case{"exactly 0 left", 30}, Case{"below 0", 45}}) {
        SCOPED_TRACE(c.name);
        CombatMonster* monster = MakeMonster("m101", 30);
        // Both actives are held, so LowHp is missing from the journal because the death path
        // leaves it out, not because the monster lacks it.
        actives->has = {MonsterActiveCondition::LowHp, MonsterActiveCondition::Die};

        EXPECT_TRUE(monster->TakeDamage(Hit(c.damage)));

        // No reaper and no LowHp on the killing hit; the Die state, the death effect and the Die
        // active all come before the stage's death hook.
        EXPECT_EQ(journal, (Journal{"render.DoHitAnim", "fx.normal", "fsm.Die", "fx.death",
                                    "active.DoActive.Die", "stage.OnUnitDie"}));
        EXPECT_FALSE(battle->status.isLive);
        EXPECT_FALSE(monster->IsActivating());
        EXPECT_EQ(stage->died, monster);
        // With 45 damage on 30 hit points the raw ratio would be -0.5, yet the bar still gets 0.
        EXPECT_EQ(bar->shown, (std::vector<float>{0.0f}));  // never below an empty bar
    }
}

TEST_F(BattleEntityTest, ADeadMonsterIgnoresHitsAndStateRequests) {
    CombatMonster* monster = MakeMonster("m101", 30);
    ASSERT_TRUE(monster->TakeDamage(Hit(30)));
    // The death filled the journal. Emptied here, it shows what the next two calls do.
    journal.clear();
    const float hp = battle->GetCurHp();

    // True means that the monster is gone, not that this hit killed it.
    EXPECT_TRUE(monster->TakeDamage(Hit(30)));
    Logic_Battle::In()->AffectCC(CCKind::Stun, nullptr, monster, 2, 0);

    EXPECT_EQ(battle->GetCurHp(), hp);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(monster->requests.empty());
    EXPECT_EQ(bar->shown.size(), 1u);

    // An inactive object is no better: nothing changes and the caller reads it as gone.
    CombatMonster* hidden = MakeMonster("m101", 100);
    // This monster was not killed; the inactive object alone turns the hit away.
    hidden->Owner()->SetActive(false);
    EXPECT_TRUE(hidden->TakeDamage(Hit(30)));
    EXPECT_EQ(battle->GetCurHp(), 100);
}

TEST_F(BattleEntityTest, HealingStopsAtTheMaximumAndSurvivesARecomputation) {
    CombatMonster* monster = MakeMonster("m101", 200);
    // CalcStat works out the stats anew, so the checks go by the maximum read back and not by the
    // 200 passed in.
    battle->stats->CalcStat(MonsterBody::Of(monster->Owner()), "m101", 1, StageMode::None, std::nullopt,
                            true);
    const float maxHp = Stat(STAT::MaxHp);
    ASSERT_GT(maxHp, 0);

    Stat(STAT::Hp) = maxHp * 0.5f;
    // The argument is a share of MaxHp: 0.5 + 0.25 gives 0.75. The next 0.5 would reach 1.25 but
    // stops at 1.
    battle->RecoverHp(0.25f);
    EXPECT_FLOAT_EQ(battle->GetCurHp(), maxHp * 0.75f);
    battle->RecoverHp(0.5f);
    EXPECT_FLOAT_EQ(battle->GetCurHp(), maxHp);
    EXPECT_FLOAT_EQ(bar->shown.back(), 1.0f);
    // The recomputation must leave the current hit points where healing put them.
    battle->stats->ReCalc(false);
    EXPECT_FLOAT_EQ(battle->GetCurHp(), maxHp);
}

TEST_F(BattleEntityTest, WithoutAMaximumTheRatioIsZero) {
    MakeMonster("m101", 0);
    // A maximum of 0 must give 0 and not the result of a division by zero.
    EXPECT_EQ(battle->GetHpRatio(), 0.0f);
    // Without stats both getters fall back to 0 instead of reading through a null pointer.
    battle->stats.reset();
    EXPECT_EQ(battle->GetHpRatio(), 0.0f);
    EXPECT_EQ(battle->GetCurHp(), 0.0f);
}

TEST_F(BattleEntityTest, ActivationResetsTheMonsterAndTakesItsHud) {
    CombatMonster* monster = MakeMonster("m103", 100);  // a flyer
    EXPECT_EQ(battle->locate, LocateType::sky);
    EXPECT_EQ(hudLog->activatedFor, monster);
    // The buff and the two changed flags give the reset something to undo.
    Logic_Battle::In()->AffectBuff(Buff::Kind::Slow, 10, 5, nullptr, monster, Buff::BuffTag::Timeout);
    battle->status.isStun = true;
    battle->status.isLive = false;

    monster->DeActivate();
    EXPECT_EQ(journal, (Journal{"bar.DeActivate", "log.DeActivate"}));
    EXPECT_TRUE(battle->buffCon()->buffs.empty());

    // A second buff, given while the monster is deactivated. Without it the empty list after
    // Activate would be the work of DeActivate and prove nothing.
    Logic_Battle::In()->AffectBuff(Buff::Kind::Slow, 10, 5, nullptr, monster, Buff::BuffTag::Timeout);
    journal.clear();
    monster->Activate();
    EXPECT_EQ(journal, (Journal{"bar.Activate"}));
    EXPECT_TRUE(battle->buffCon()->buffs.empty());
    EXPECT_TRUE(battle->status.isLive);
    EXPECT_FALSE(battle->status.isStun);
    EXPECT_EQ(battle->buffCon()->unit(), monster);
}

TEST_F(BattleEntityTest, TheBuffsTickInTheEntitysStep) {
    CombatMonster* monster = MakeMonster();
    Logic_Battle::In()->AffectBuff(Buff::Kind::Slow, 10, 0.05f, nullptr, monster, Buff::BuffTag::Timeout);
    ASSERT_EQ(battle->buffCon()->buffs.size(), 1u);
    // StepFrames moves the time on and Process works through the buffs, so both are called in each
    // turn for the 0.05 s to run out.
    for (int i = 0; i < 10; ++i) {
        harness.StepFrames(1);
        battle->Process();
    }
    EXPECT_TRUE(battle->buffCon()->buffs.empty());
}

}  // namespace
