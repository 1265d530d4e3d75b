// The thorn: a stab on every entry, full counter or not; monsters already inside only once the
// counter is full again; the stab over its box with the filter; wear at the end of an attack.
#include "battle/traps/Blade/Thorn.h"

#include <gtest/gtest.h>

#include "battle/traps/TrapActionCounter.h"
#include "battle/traps/blade/BladeWorld.h"

namespace {

using bladetest::SensedMonster;
using TrapAI::State;

class ThornTest : public bladetest::BladeWorld {
protected:
    Thorn* MakeThorn() { return Build<Thorn>("Thorn", "b_thorn"); }
};

TEST_F(ThornTest, ANewMonsterSetsOffTheSpikesWithAnEmptyCounterOneAlreadyInsideDoesNot) {
    Thorn* thorn = MakeThorn();
    SensedMonster* inside = MakeMonster(kInside);
    harness.StepFrames(1);  // it enters: the counter is full, so it is stabbed
    ASSERT_TRUE(harness.StepUntil(16, [&] { return inside->taken.size() == 1; }));
    ASSERT_TRUE(harness.StepUntil(16, [&] { return StateOf(*thorn) == State::stop; }));

    // Back in idle with an empty counter (as after a stun): the monster standing inside waits for a
    // full counter...
    thorn->ai->Transition(State::idle, true);
    thorn->action->SetEmpty();
    harness.StepSeconds(0.5);
    EXPECT_EQ(StateOf(*thorn), State::idle);
    EXPECT_EQ(inside->taken.size(), 1u);

    // ...a monster stepping in does not.
    SensedMonster* newcomer = MakeMonster({0.2f, 0.4f});
    harness.StepFrames(1);
    EXPECT_EQ(StateOf(*thorn), State::attack);
    ASSERT_TRUE(harness.StepUntil(16, [&] { return newcomer->taken.size() == 1; }));
    EXPECT_EQ(inside->taken.size(), 2u);  // the stab hits everyone over the spikes
    const GD::DamagableData& hit = newcomer->taken[0];
    EXPECT_FLOAT_EQ(hit.damage, 10.0f);
    EXPECT_EQ(hit.attacker.Get(), thorn->Owner());
    EXPECT_EQ(hit.fxType, GD::FxType::none);
    EXPECT_EQ(hit.dmgType, GD::DmgType::normal);
    EXPECT_EQ(hit.rangeType, GD::RangeType::melee);
    EXPECT_TRUE(hit.fxId.empty());
}

TEST_F(ThornTest, AfterACoolDownAsLongAsOneChargeMonstersStillInsideAreStabbedAgain) {
    Thorn* thorn = MakeThorn();
    SensedMonster* inside = MakeMonster(kInside);
    ASSERT_TRUE(harness.StepUntil(32, [&] { return StateOf(*thorn) == State::stop; }));
    // The stop animation is stretched to a full charge (1 s at AtkSpd 1); then idle stabs again.
    int frames = 0;
    while (StateOf(*thorn) == State::stop && frames < 64) {
        harness.StepFrames(1);
        ++frames;
    }
    EXPECT_EQ(frames, 16);
    ASSERT_TRUE(harness.StepUntil(16, [&] { return inside->taken.size() == 2; }));

    // A monster that left is not stabbed.
    MoveTo(inside, kAway);
    harness.StepSeconds(3.0);
    EXPECT_EQ(inside->taken.size(), 2u);
    EXPECT_EQ(StateOf(*thorn), State::idle);
}

TEST_F(ThornTest, TheStabSkipsMonstersOutsideTheBoxInactiveOrBarredByTheFilter) {
    Thorn* thorn = MakeThorn();
    SensedMonster* target = MakeMonster(kInside);
    SensedMonster* gone = MakeMonster({-0.2f, 0.4f});
    SensedMonster* heavy = MakeMonster({0.2f, 0.4f});
    heavy->battle->stats->stats.Set(STAT::Weight, 9.0f);  // above the row's limit of 5
    SensedMonster* aside = MakeMonster({1.5f, 0.4f});     // next to the box, not in it
    ASSERT_TRUE(harness.StepUntil(8, [&] { return StateOf(*thorn) == State::attack; }));
    gone->active = false;  // died before the spikes came out
    ASSERT_TRUE(harness.StepUntil(16, [&] { return target->taken.size() == 1; }));
    EXPECT_TRUE(gone->taken.empty());
    EXPECT_TRUE(heavy->taken.empty());
    EXPECT_TRUE(aside->taken.empty());
}

TEST_F(ThornTest, AWornOutThornIsDestroyedAtTheEndOfItsAttackInsteadOfCoolingDown) {
    Thorn* thorn = MakeThorn();
    thorn->data.Set(STAT::Ap, 0.0f);
    SensedMonster* inside = MakeMonster(kInside);
    ASSERT_TRUE(harness.StepUntil(16, [&] { return inside->taken.size() == 1; }));
    ASSERT_TRUE(harness.StepUntil(16, [&] { return thorn->isRecycled; }));
    EXPECT_EQ(StateOf(*thorn), State::attack);  // never cooled down
}

TEST_F(ThornTest, AStunCutsTheAttackShortAndTheThornRechargesOnceReleased) {
    Thorn* thorn = MakeThorn();
    SensedMonster* inside = MakeMonster(kInside);
    ASSERT_TRUE(harness.StepUntil(8, [&] { return StateOf(*thorn) == State::attack; }));
    thorn->ai->Transition(State::stun, true);
    harness.StepSeconds(1.0);
    EXPECT_TRUE(inside->taken.empty());
    EXPECT_EQ(StateOf(*thorn), State::stun);  // the cut attack never reached stop

    thorn->ai->Transition(State::idle, true);  // the paralysis ends
    harness.StepSeconds(0.5);
    EXPECT_TRUE(inside->taken.empty());
    ASSERT_TRUE(harness.StepUntil(24, [&] { return inside->taken.size() == 1; }));
}

}  // namespace
