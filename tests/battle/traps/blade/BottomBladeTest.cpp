// The floor blade: a sweep each time the counter fills, with or without monsters, its effect
// between the blade and each struck monster.
#include "battle/traps/Blade/BottomBlade.h"

#include <gtest/gtest.h>

#include "battle/traps/TrapActionCounter.h"
#include "battle/traps/blade/BladeWorld.h"

namespace {

using bladetest::ProbeBlade;
using bladetest::SensedMonster;
using TrapAI::State;

class BottomBladeTest : public bladetest::BladeWorld {
protected:
    ProbeBlade* MakeBlade() { return Build<ProbeBlade>("ProbeBlade", "b_blade"); }
};

TEST_F(BottomBladeTest, AtAtkSpdOneItSweepsOnceASecondAndHitsEveryoneInItsZone) {
    ProbeBlade* blade = MakeBlade();
    SensedMonster* near = MakeMonster(kInside);
    SensedMonster* far = MakeMonster({0.65f, 0.5f});
    // The first frame's sweep comes before the monsters are sensed; then one a second.
    harness.StepFrames(1);
    EXPECT_TRUE(near->taken.empty());
    harness.StepSeconds(3.0);
    EXPECT_EQ(near->taken.size(), 3u);
    ASSERT_EQ(far->taken.size(), 3u);
    EXPECT_FLOAT_EQ(far->taken[0].damage, 10.0f);
    EXPECT_EQ(far->taken[0].attacker.Get(), blade->Owner());
    EXPECT_EQ(far->taken[0].fxType, GD::FxType::none);
    EXPECT_EQ(far->taken[0].rangeType, GD::RangeType::melee);

    // One effect per struck monster a sweep: 0.6 units from the blade's body (0, 0.5) towards a
    // monster's body, or at the body of one nearer than that.
    ASSERT_EQ(blade->fx.size(), 6u);
    const glm::vec3 towardsFar = blade->fx[0];  // the list is walked from the last entered
    const glm::vec3 atNear = blade->fx[1];
    EXPECT_NEAR(towardsFar.x, 0.6f, 1e-5f);
    EXPECT_NEAR(towardsFar.y, 0.5f, 1e-5f);
    EXPECT_NEAR(atNear.x, kInside.x, 1e-5f);
    EXPECT_NEAR(atNear.y, kInside.y, 1e-5f);
    EXPECT_EQ(StateOf(*blade), State::idle);  // no attack state: it sweeps from idle
}

TEST_F(BottomBladeTest, AnEmptyZoneIsSweptButNobodyIsHurt) {
    ProbeBlade* blade = MakeBlade();
    SensedMonster* outside = MakeMonster(kAway);
    SensedMonster* dead = MakeMonster(kInside);
    harness.StepFrames(2);
    dead->active = false;  // died in the zone: its entry stays in the list
    harness.StepSeconds(2.5);
    EXPECT_TRUE(outside->taken.empty());
    EXPECT_TRUE(dead->taken.empty());
    EXPECT_TRUE(blade->fx.empty());
    // The counter still ran out: emptied by the sweep of frame 33, nine frames ago.
    EXPECT_FLOAT_EQ(blade->action->delay, 9 * 0.0625f);
}

TEST_F(BottomBladeTest, AStunEmptiesTheCounterAndTheSweepsResumeAFullChargeAfterRelease) {
    ProbeBlade* blade = MakeBlade();
    SensedMonster* inside = MakeMonster(kInside);
    harness.StepSeconds(1.5);
    ASSERT_EQ(inside->taken.size(), 1u);
    blade->ai->Transition(State::stun, true);
    harness.StepSeconds(2.0);
    EXPECT_EQ(inside->taken.size(), 1u);
    blade->ai->Transition(State::idle, true);
    harness.StepSeconds(0.875);
    EXPECT_EQ(inside->taken.size(), 1u);
    harness.StepSeconds(0.25);
    EXPECT_EQ(inside->taken.size(), 2u);
}

}  // namespace
