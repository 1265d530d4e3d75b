// The guillotine: the drop 0.5 s after sensing plus the wind-up, hitting only the monsters still
// in its zone when the blade lands; its round back to idle and its recharge after a stun.
#include "battle/traps/Blade/Guillotine.h"

#include <gtest/gtest.h>

#include "battle/traps/TrapActionCounter.h"
#include "battle/traps/blade/BladeWorld.h"

namespace {

using bladetest::ProbeGuillotine;
using bladetest::SensedMonster;
using TrapAI::State;

class GuillotineTest : public bladetest::BladeWorld {
protected:
    ProbeGuillotine* MakeGuillotine() { return Build<ProbeGuillotine>("ProbeGuillotine", "b_guillotine"); }
};

TEST_F(GuillotineTest, TheBladeHitsOnlyTheMonstersStillInItsZoneWhenItLands) {
    ProbeGuillotine* blade = MakeGuillotine();
    SensedMonster* stays = MakeMonster(kInside);
    SensedMonster* leaves = MakeMonster({0.2f, 0.4f});
    harness.StepFrames(1);  // both are sensed
    harness.StepFrames(1);  // the full counter and a monster: the wait starts, the counter empties
    EXPECT_EQ(StateOf(*blade), State::attackWait);
    EXPECT_FLOAT_EQ(blade->action->delay, 0.0f);

    harness.StepSeconds(0.25);
    MoveTo(leaves, kAway);
    SensedMonster* comes = MakeMonster({-0.2f, 0.4f});  // steps in during the wait
    // The wait lasts 0.5 s of game time: 8 frames in all, the attack starting in the eighth.
    int waited = 4;
    while (StateOf(*blade) == State::attackWait && waited < 40) {
        harness.StepFrames(1);
        ++waited;
    }
    EXPECT_EQ(waited, 8);
    EXPECT_EQ(StateOf(*blade), State::attack);
    EXPECT_TRUE(stays->taken.empty());
    // The blade lands with the animation's event 0.25 s in (it advanced once in that frame).
    int winding = 0;
    while (stays->taken.empty() && winding < 40) {
        harness.StepFrames(1);
        ++winding;
    }
    EXPECT_EQ(winding, 3);
    ASSERT_EQ(stays->taken.size(), 1u);
    EXPECT_TRUE(leaves->taken.empty());
    EXPECT_EQ(comes->taken.size(), 1u);
    const GD::DamagableData& hit = stays->taken[0];
    EXPECT_FLOAT_EQ(hit.damage, 10.0f);
    EXPECT_EQ(hit.attacker.Get(), blade->Owner());
    EXPECT_EQ(hit.fxType, GD::FxType::normal);
    EXPECT_EQ(hit.dmgType, GD::DmgType::normal);
    EXPECT_EQ(hit.rangeType, GD::RangeType::melee);
    EXPECT_TRUE(hit.fxId.empty());
    // The action effect at each struck monster.
    ASSERT_EQ(blade->fx.size(), 2u);
    EXPECT_FLOAT_EQ(blade->fx[0].x, -0.2f);
    EXPECT_FLOAT_EQ(blade->fx[1].x, kInside.x);
}

TEST_F(GuillotineTest, AnEmptyZoneNeverDropsTheBlade) {
    ProbeGuillotine* blade = MakeGuillotine();
    SensedMonster* outside = MakeMonster(kAway);
    harness.StepSeconds(3.0);
    EXPECT_EQ(StateOf(*blade), State::idle);
    EXPECT_TRUE(blade->action->isReady());
    EXPECT_TRUE(outside->taken.empty());
}

TEST_F(GuillotineTest, AfterTheDropItReloadsLiftsAndDropsAgainOnAMonsterStillThere) {
    ProbeGuillotine* blade = MakeGuillotine();
    SensedMonster* inside = MakeMonster(kInside);
    ASSERT_TRUE(harness.StepUntil(32, [&] { return inside->taken.size() == 1; }));
    ASSERT_TRUE(harness.StepUntil(8, [&] { return StateOf(*blade) == State::reload; }));
    ASSERT_TRUE(harness.StepUntil(20, [&] { return StateOf(*blade) == State::stop; }));
    EXPECT_TRUE(blade->action->isReady());
    ASSERT_TRUE(harness.StepUntil(20, [&] { return StateOf(*blade) == State::idle; }));
    ASSERT_TRUE(harness.StepUntil(32, [&] { return inside->taken.size() == 2; }));
}

TEST_F(GuillotineTest, AStunDuringTheDropCancelsItAndTheBladeRechargesInIdleOnceReleased) {
    ProbeGuillotine* blade = MakeGuillotine();
    SensedMonster* inside = MakeMonster(kInside);
    ASSERT_TRUE(harness.StepUntil(32, [&] { return StateOf(*blade) == State::attack; }));
    blade->ai->Transition(State::stun, true);
    harness.StepSeconds(2.0);
    EXPECT_TRUE(inside->taken.empty());
    EXPECT_EQ(StateOf(*blade), State::stun);  // the cut attack never reached reload

    blade->ai->Transition(State::idle, true);  // the paralysis ends with an empty counter
    harness.StepSeconds(0.75);
    EXPECT_EQ(StateOf(*blade), State::idle);
    // A full charge (1 s), the wait (0.5 s) and the wind-up (0.25 s).
    ASSERT_TRUE(harness.StepUntil(24, [&] { return inside->taken.size() == 1; }));
}

}  // namespace
