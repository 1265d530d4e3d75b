// The stat model: a golden table over card level, merge level, buffs and research for traps; the
// monster's growth, mode bonuses, speed buffs with the slow cap, treasure weight and hit points.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/world/MonsterBody.h"
#include "data/rules/BattleDoubles.h"
#include "data/rules/CardStatCalc.h"
#include "data/rules/MonsterStat.h"
#include "data/rules/RulesTestFixture.h"
#include "data/rules/StatResearch.h"
#include "data/rules/TrapStat.h"
#include "engine/core/Object.h"
#include "engine/text/EnumNames.h"

namespace {

using Stats = std::map<STAT, float>;

// Only the stats listed in expected are compared, so a case can name just the values it is about.
// The Contains check is needed because the block reads 0 for a stat it does not hold, which would
// let an expected 0 pass on a missing stat. The ASSERT leaves this helper only; the caller's loop
// goes on with its next case.
void ExpectStats(Stat& block, const Stats& expected) {
    for (const auto& [stat, value] : expected) {
        SCOPED_TRACE(engine::ToString(stat));
        ASSERT_TRUE(block.stats.Contains(stat));
        EXPECT_FLOAT_EQ(block[stat], value);
    }
}

// The rows below fill this by position, so a new field has to go into every row at the same place.
struct TrapCase {
    const char* name;
    int32_t cardLv;
    int32_t mgLv;
    float atkBuff;
    float atkSpdBuff;
    // No value and 0 are separate cases: the first passes a null research pointer, the second a
    // real block whose bonus is 0.
    std::optional<float> researchHp;  // R_MaxHpUp of the player's research; none: no research block
    Stats expected;
};

// c_blade: Atk 100.7, RngAtk 40.2, MaxHp 150.9, AtkSpd 1.5, Frozen 1, Slow 10, Stun 2, Knockback 3,
// MaxAp 5; atkLv 0.1, hpLv 0.2, atkSpdLv 0.05, frozenLv 0.5; merge 2 and 3 in the card-stat fixture.
// clang-format off
const std::vector<TrapCase> kTrapCases = {
    {"level 1 is the base, cut down", 1, 1, 0, 0, std::nullopt,
     {{STAT::Atk, 100}, {STAT::RngAtk, 40}, {STAT::MaxHp, 150}, {STAT::AtkSpd, 1.5f}, {STAT::Frozen, 1},
      {STAT::Slow, 10}, {STAT::Stun, 2}, {STAT::Knockback, 3}, {STAT::MaxAp, 5}, {STAT::Range, 2}}},
    {"level 3 compounds, cuts down, and adds the linear stats", 3, 1, 0, 0, std::nullopt,
     {{STAT::Atk, 121}, {STAT::RngAtk, 48}, {STAT::MaxHp, 217}, {STAT::AtkSpd, 1.6f}, {STAT::Frozen, 2},
      {STAT::Slow, 10}, {STAT::MaxAp, 5}}},
    {"merge level 2", 1, 2, 0, 0, std::nullopt,
     {{STAT::Atk, 110}, {STAT::RngAtk, 44}, {STAT::MaxHp, 180}, {STAT::AtkSpd, 1.575f}, {STAT::Slow, 11},
      {STAT::Stun, 3}, {STAT::Knockback, 3}, {STAT::MaxAp, 6}, {STAT::Frozen, 1.5f}}},
    {"merge level 3 applies only its own data", 1, 3, 0, 0, std::nullopt,
     {{STAT::Atk, 130}, {STAT::RngAtk, 52}, {STAT::MaxHp, 225}, {STAT::AtkSpd, 1.65f}, {STAT::Slow, 12},
      {STAT::Stun, 4}, {STAT::Knockback, 3.3f}, {STAT::MaxAp, 7}, {STAT::Frozen, 2}}},
    {"attack and attack-speed buffs", 1, 1, 50, 20, std::nullopt,
     {{STAT::Atk, 150}, {STAT::RngAtk, 60}, {STAT::AtkSpd, 1.8f}, {STAT::MaxHp, 150}}},
    {"R_MaxHpUp 20 on 150 gives 180", 1, 1, 0, 0, 20.0f, {{STAT::MaxHp, 180}, {STAT::Atk, 100}}},
    {"a research block at 0 changes nothing", 1, 1, 0, 0, 0.0f, {{STAT::MaxHp, 150}}},
    {"level, merge, buff and research together (fractions stay)", 3, 3, 10, 0, 20.0f,
     {{STAT::Atk, 173.03f}, {STAT::RngAtk, 68.64f}, {STAT::MaxHp, 390.6f}, {STAT::AtkSpd, 1.76f},
      {STAT::Frozen, 3}, {STAT::MaxAp, 7}}},
};
// clang-format on

class TrapStatTest : public rulestest::RulesTest {};

// Growth comes before the cut: MaxHp at level 3 is 150.9 x 1.2 x 1.2 = 217.296, cut to 217, while
// cutting first would give 216. Merge, buff and research follow without another cut, so the last
// row has MaxHp 217 x 1.5 x 1.2 = 390.6 and Atk 121 x 1.3 x 1.1 = 173.03.
TEST_F(TrapStatTest, GoldenTableOverCardLevelMergeLevelBuffAndResearch) {
    for (const TrapCase& c : kTrapCases) {
        SCOPED_TRACE(c.name);
        // Stays null when the case has no research, which the stat block must accept.
        std::shared_ptr<StatResearch> research;
        if (c.researchHp) {
            research = std::make_shared<StatResearch>();
            (*research)[STAT::R_MaxHpUp] = *c.researchHp;
        }
        TrapStat trap(TrapStat::CollectStats(), research);
        // Buffs go in before CalcStat, which folds them into the result. The attack buff also
        // raises RngAtk: 50 turns 40 into 60. A buff of 0 leaves the values alone, so every case
        // can take the same path.
        trap.AddBuffStat(STAT::Atk, c.atkBuff);
        trap.AddBuffStat(STAT::AtkSpd, c.atkSpdBuff);
        trap.CalcStat("c_blade", "t_blade", c.cardLv, c.mgLv);
        ExpectStats(trap, c.expected);
    }
}

TEST_F(TrapStatTest, ARecomputationKeepsHpApAndFigureAndCreatesNoStatTheBaseLacks) {
    TrapStat trap(TrapStat::CollectStats(), nullptr);
    EXPECT_EQ(trap.stats.Count(), 35u);  // every STAT but None
    // These three hold the running state of a placed trap and do not come from the card, so a
    // recomputation has to carry them over.
    trap[STAT::Hp] = 42;
    trap[STAT::Ap] = 3;
    trap[STAT::Figure] = 2;
    trap.CalcStat("c_wall", "t_wall", 2, 1);
    EXPECT_FLOAT_EQ(trap[STAT::Hp], 42);
    EXPECT_FLOAT_EQ(trap[STAT::Ap], 3);
    EXPECT_FLOAT_EQ(trap[STAT::Figure], 2);
    EXPECT_FLOAT_EQ(trap[STAT::MaxHp], 366);  // 333 x 1.1 = 366.3, cut down
    // The block started with every stat, so these two must have been dropped by the computation:
    // c_wall has no base value for them.
    EXPECT_FALSE(trap.stats.Contains(STAT::RngAtk));
    EXPECT_FALSE(trap.stats.Contains(STAT::AtkSpd));
    EXPECT_FLOAT_EQ(trap[STAT::RngAtk], 0);  // readers get 0
}

// The block keeps the shared research object and reads it in each CalcStat. The change below
// therefore shows without a new TrapStat, but only after the second call.
TEST_F(TrapStatTest, AResearchLevelUpReachesATrapAtItsNextRecomputation) {
    auto research = std::make_shared<StatResearch>();
    TrapStat trap(TrapStat::CollectStats(), research);
    trap.CalcStat("c_blade", "t_blade", 1, 1);
    EXPECT_FLOAT_EQ(trap[STAT::MaxHp], 150);
    (*research)[STAT::R_MaxHpUp] = 20;
    trap.CalcStat("c_blade", "t_blade", 1, 1);
    EXPECT_FLOAT_EQ(trap[STAT::MaxHp], 180);
}

TEST_F(TrapStatTest, AMissingCardOrMergeRowThrowsAndLeavesTheBlockAsItWas) {
    TrapStat trap(TrapStat::CollectStats(), nullptr);
    trap.CalcStat("c_blade", "t_blade", 2, 1);
    // A copy taken at level 2, where Atk is 100.7 x 1.1 = 110.77, cut to 110. The failed calls ask
    // for level 1, so values written before the throw would stand out.
    const DicStat before = trap.stats;
    EXPECT_THROW(trap.CalcStat("c_none", "t_blade", 1, 1), std::out_of_range);
    EXPECT_THROW(trap.CalcStat("c_wall", "t_wall", 1, 2), std::out_of_range);  // no level-2 trap
    // c_wall lacks stats that c_blade has, so a block half rebuilt for it would hold a different
    // number of them.
    EXPECT_EQ(trap.stats.Count(), before.Count());
    // The fallback of -1 makes the comparison fail if Atk is missing from the copy, instead of
    // dereferencing null.
    EXPECT_FLOAT_EQ(trap[STAT::Atk], before.Find(STAT::Atk) ? *before.Find(STAT::Atk) : -1);
}

// CalcLv applies growth and the cut but no merge, buff or research, so it has to agree with the
// level 3 row of the table: 121, 217 and an unchanged Slow of 10.
TEST_F(TrapStatTest, TheCardScreensFormulaMatchesTheTrapsLevelValues) {
    const DicStat level3 = CardStatCalc::CalcLv("c_blade", 3);
    EXPECT_FLOAT_EQ(*level3.Find(STAT::Atk), 121);
    EXPECT_FLOAT_EQ(*level3.Find(STAT::MaxHp), 217);
    EXPECT_FLOAT_EQ(*level3.Find(STAT::Slow), 10);
    EXPECT_FALSE(CardStatCalc::CalcLv("c_wall", 3).Contains(STAT::RngAtk));
}

TEST(CardStatCalcTest, FormulasLeaveAStatTheBlockDoesNotHoldAlone) {
    DicStat stats;
    stats.Set(STAT::Atk, 10.5f);
    CardStatCalc::Multiply(stats, STAT::MaxHp, 50);
    CardStatCalc::AddPlus(stats, STAT::MaxAp, 2);
    CardStatCalc::CutDecimal(stats, STAT::Frozen);
    // None of the three calls may create its stat: a card without a value must not gain one from a
    // bonus.
    EXPECT_EQ(stats.Count(), 1u);
    // The argument is a percentage added on top: 10.5 x (1 + 100 / 100) = 21.
    CardStatCalc::Multiply(stats, STAT::Atk, 100);
    EXPECT_FLOAT_EQ(*stats.Find(STAT::Atk), 21);
    CardStatCalc::CutDecimal(stats, STAT::Atk);
    CardStatCalc::AddPlus(stats, STAT::Atk, 0.25f);
    EXPECT_FLOAT_EQ(*stats.Find(STAT::Atk), 21.25f);

    DicStat base;
    base.Set(STAT::MaxHp, 200);
    const Tables::StatsView view(base);
    // The bonus counts levels above the first and is taken from the base, not from the current
    // value: 200 + 200 x 10 % x (3 - 1) = 240. MaxHp is not in stats yet, so the call also creates
    // it.
    CardStatCalc::AddPercent(stats, view, STAT::MaxHp, 10, 3);
    EXPECT_FLOAT_EQ(*stats.Find(STAT::MaxHp), 240);
    // RngAtk is missing in the base, so there is nothing to take a percentage of and no entry
    // appears.
    CardStatCalc::AddPercent(stats, view, STAT::RngAtk, 10, 3);
    EXPECT_FALSE(stats.Contains(STAT::RngAtk));
}

// A monster's scene object with its AI and, on a child, its movement controller.
class MonsterStatTest : public rulestest::RulesTest {
protected:
    // The movement controller sits on a child, so the tests also cover finding it below the
    // monster's own object.
    MonsterStatTest() {
        monster = engine::Object::Create("goblin");
        ai = monster->AddComponent<rulestest::TreasureAI>();
        engine::Object* body = engine::Object::Create("body");
        body->SetParent(monster);
        movement = body->AddComponent<rulestest::RecordingMovement>();
        // Reads the block at the moment the controller is told, so a notice sent before the stats
        // were written would record the old speed.
        movement->speed = [this] { return block[STAT::MovSpd]; };
    }
    // The defaults give the plain case: level 1, chapter, no wave. The last argument of CalcStat
    // fills Hp up to MaxHp, as at a real spawn.
    MonsterStat& Spawn(StageMode mode = StageMode::Chapter,
                       const std::optional<std::string>& wave = std::nullopt, int32_t lv = 1) {
        return block.CalcStat(MonsterBody::Of(monster), "m_goblin", lv, mode, wave, true);
    }

    engine::Object* monster = nullptr;
    rulestest::TreasureAI* ai = nullptr;
    rulestest::RecordingMovement* movement = nullptr;
    MonsterStat block;
};

// Filled by position like TrapCase; stats missing from expected are not checked.
struct MonsterCase {
    const char* name;
    int32_t lv;
    StageMode mode;
    std::optional<std::string> wave;
    std::map<STAT, float> buffs;
    Stats expected;
};

// m_goblin: hp 100, atk 10, atkSpd 1, movSpd 2; growth 10 % a level; PVP bonuses hp 20 %, atk 10 %;
// wave w_1: hp 100 %, atk 50 %, atkSpd 20 %, movSpd 50 %.
// clang-format off
const std::vector<MonsterCase> kMonsterCases = {
    {"level 1 in a chapter without a wave", 1, StageMode::Chapter, std::nullopt, {},
     {{STAT::MaxHp, 100}, {STAT::Atk, 10}, {STAT::AtkSpd, 1}, {STAT::MovSpd, 2}, {STAT::Range, 1.5f},
      {STAT::AtkRatio, 100}, {STAT::Weight, 3}, {STAT::FrozenResist, 10}, {STAT::StunResist, 20},
      {STAT::SlowResist, 30}, {STAT::KnockbackResist, 0}, {STAT::SpringResist, 0}}},
    {"level 3 grows attack and health", 3, StageMode::None, std::nullopt, {},
     {{STAT::MaxHp, 121}, {STAT::Atk, 12.1f}, {STAT::AtkSpd, 1}, {STAT::MovSpd, 2}}},
    {"a chapter wave", 1, StageMode::Chapter, "w_1", {},
     {{STAT::MaxHp, 200}, {STAT::Atk, 15}, {STAT::AtkSpd, 1.2f}, {STAT::MovSpd, 3}}},
    {"a tutorial wave", 1, StageMode::Tutorial, "w_1", {}, {{STAT::MaxHp, 200}, {STAT::Atk, 15}}},
    {"an empty wave id", 1, StageMode::Chapter, "", {}, {{STAT::MaxHp, 100}, {STAT::Atk, 10}}},
    {"the infinite mode takes no wave bonus", 1, StageMode::Infinite, "w_1", {},
     {{STAT::MaxHp, 100}, {STAT::Atk, 10}, {STAT::MovSpd, 2}}},
    {"defence: the PVP bonuses, no wave", 1, StageMode::Defense, "w_1", {},
     {{STAT::MaxHp, 120}, {STAT::Atk, 11}, {STAT::AtkSpd, 1}, {STAT::MovSpd, 2}}},
    {"invasion with the roulette's PVP buffs", 1, StageMode::Invasion, std::nullopt,
     {{STAT::Pvp_AtkUp, 50}, {STAT::Pvp_HpUp, 50}, {STAT::Pvp_MovSpdUp, 25}},
     {{STAT::MaxHp, 180}, {STAT::Atk, 16.5f}, {STAT::MovSpd, 2.5f}}},
    {"PVP buffs count only in PVP", 1, StageMode::Chapter, std::nullopt, {{STAT::Pvp_AtkUp, 50}},
     {{STAT::Atk, 10}}},
    {"speed-up and boost multiply", 1, StageMode::Chapter, std::nullopt, {{STAT::MovSpd, 20}, {STAT::Boost, 50}},
     {{STAT::MovSpd, 3.6f}}},
    {"a slow under the cap", 1, StageMode::Chapter, std::nullopt, {{STAT::Slow, 40}}, {{STAT::MovSpd, 1.2f}}},
    {"a slow over the cap of 50 reads 50", 1, StageMode::Chapter, std::nullopt, {{STAT::Slow, 90}},
     {{STAT::MovSpd, 1}}},
};
// clang-format on

TEST_F(MonsterStatTest, GoldenTableOverLevelModeWaveAndBuffs) {
    // The bonuses multiply. Invasion gives MaxHp 100 x 1.2 x 1.5 = 180, speed-up with boost gives
    // 2 x 1.2 x 1.5 = 3.6, and a slow of 40 gives 2 x 0.6 = 1.2.
    for (const MonsterCase& c : kMonsterCases) {
        SCOPED_TRACE(c.name);
        // A new block for each case, since buffs add up and would leak into the next row.
        MonsterStat fresh;
        for (const auto& [stat, value] : c.buffs)
            fresh.AddBuffStat(stat, value);
        // A null body is allowed: the stats come from the tables and buffs alone, with no treasure
        // weight and no movement to tell.
        fresh.CalcStat(nullptr, "m_goblin", c.lv, c.mode, c.wave, true);
        ExpectStats(fresh, c.expected);
        EXPECT_FLOAT_EQ(fresh[STAT::Hp], fresh[STAT::MaxHp]);
    }
}

TEST_F(MonsterStatTest, TwoSlowsOverTheCapReadTheCapAndRemovingThemReturnsToFullSpeed) {
    Spawn();
    block.AddBuffStat(STAT::Slow, 40);
    block.AddBuffStat(STAT::Slow, 40);
    block.ReCalc(false);
    // The cap applies when the buff is read, not when it is stored. The block still holds 40 + 40
    // = 80, so taking one away leaves 40; a stored 50 would leave 10.
    EXPECT_FLOAT_EQ(block.GetBuffStat(STAT::Slow), 50);
    EXPECT_FLOAT_EQ(block[STAT::MovSpd], 1);
    block.SubBuffStat(STAT::Slow, 40);
    block.ReCalc(false);
    EXPECT_FLOAT_EQ(block.GetBuffStat(STAT::Slow), 40);
    EXPECT_FLOAT_EQ(block[STAT::MovSpd], 1.2f);
    block.SubBuffStat(STAT::Slow, 40);
    block.ReCalc(false);
    EXPECT_FLOAT_EQ(block.GetBuffStat(STAT::Slow), 0);
    EXPECT_FLOAT_EQ(block[STAT::MovSpd], 2);  // back to the base speed, never faster
}

TEST(MonsterSlowTest, ASlowOfAHundredOrMoreStopsTheMonsterAndNeverMovesItBackwards) {
    engine::testing::Harness harness;
    // The cap is raised to 200 because the usual 50 would hide the case: a slow of 150 has to
    // reach the formula, where 2 x (1 - 1.5) would be -1 without a floor at 0.
    rulestest::RulesTables uncapped({{"Tables/Rules", rulestest::RulesWith("limitMaxMovSpdDebuff", 200)}});
    for (float slow : {100.0f, 150.0f}) {
        SCOPED_TRACE(slow);
        MonsterStat block;
        block.AddBuffStat(STAT::Slow, slow);
        block.CalcStat(nullptr, "m_goblin", 1, StageMode::Chapter, std::nullopt, true);
        EXPECT_FLOAT_EQ(block[STAT::MovSpd], 0);
    }
}

TEST_F(MonsterStatTest, TheCarriedTreasureWeighsAtEveryRecomputationAndTheMovementTakesTheNewSpeed) {
    Spawn();
    EXPECT_FLOAT_EQ(block[STAT::Weight], 3);
    // The weight is asked from the AI at each recomputation and added to the table's 3. It must
    // not be added to the previous result, or dropping the treasure would leave 7.
    ai->weight = 4;  // picks up a treasure
    block.ReCalc(false);
    EXPECT_FLOAT_EQ(block[STAT::Weight], 7);
    ai->weight = 0;  // drops it
    block.AddBuffStat(STAT::Slow, 25);
    block.ReCalc(false);
    EXPECT_FLOAT_EQ(block[STAT::Weight], 3);
    EXPECT_EQ(movement->taken, (std::vector<float>{2, 2, 1.5f}));  // told after the stats were set
}

TEST_F(MonsterStatTest, HitPointsAreKeptByARecomputationAndRefilledOnlyWhenAsked) {
    Spawn(StageMode::Chapter, std::nullopt, 3);
    EXPECT_FLOAT_EQ(block[STAT::Hp], 121);
    // Far below the maximum, so a refill by the next call could not go unnoticed.
    block[STAT::Hp] = 30;
    block.ReCalc(false);
    EXPECT_FLOAT_EQ(block[STAT::Hp], 30);
    // ReCalc takes no level, so it has to repeat the one from the last CalcStat.
    EXPECT_EQ(block.Lv(), 3);
    block.ReCalc(true);
    EXPECT_FLOAT_EQ(block[STAT::Hp], 121);
}

TEST_F(MonsterStatTest, AMissingMonsterOrWaveThrowsAndLeavesTheBlockAsItWas) {
    Spawn();
    // Neither full nor zero, so a refill or a reset by a failed call would show.
    block[STAT::Hp] = 55;
    EXPECT_THROW(
        block.CalcStat(MonsterBody::Of(monster), "m_none", 1, StageMode::Chapter, std::nullopt, true),
        std::out_of_range);
    // Here the monster row is found and only the wave lookup fails, so both lookups have to be
    // done before the block is written.
    EXPECT_THROW(block.CalcStat(MonsterBody::Of(monster), "m_goblin", 1, StageMode::Chapter, "w_none", true),
                 std::out_of_range);
    EXPECT_FLOAT_EQ(block[STAT::Hp], 55);
    EXPECT_FLOAT_EQ(block[STAT::MaxHp], 100);
    EXPECT_EQ(block.MonsterId(), "m_goblin");
    // ReCalc repeats the remembered arguments. Had a failed call stored m_none or w_none, this
    // would throw.
    block.ReCalc(false);  // still the last good computation
    EXPECT_FLOAT_EQ(block[STAT::MaxHp], 100);
}

// Unlike a null body, an object that lacks the components is reported in the log, once for each.
// The stats still come out, with the table's weight of 3.
TEST_F(MonsterStatTest, AMonsterObjectWithoutAIOrMovementIsLoggedAndStillComputed) {
    engine::Object* bare = engine::Object::Create("bare");
    block.CalcStat(MonsterBody::Of(bare), "m_goblin", 1, StageMode::Chapter, std::nullopt, true);
    EXPECT_FLOAT_EQ(block[STAT::Weight], 3);
    EXPECT_TRUE(Logged("[Battle] bare: no AIEntity, a carried treasure is not weighed"));
    EXPECT_TRUE(Logged("[Battle] bare: no movement controller takes the new speed"));
}

// A new block already holds its full key sets, with each buff at 0, before any CalcStat.
TEST_F(MonsterStatTest, ABlockStartsWithTheBuffsAndTheMonsterStatSet) {
    EXPECT_EQ(block.stats.Keys(), MonsterStat::CollectStats());
    EXPECT_EQ(block.buffs.Keys(), Stat::BuffStats());
    for (STAT buff : Stat::BuffStats())
        EXPECT_FLOAT_EQ(block.GetBuffStat(buff), 0);
}

}  // namespace
