// The mimic: a full round (turn, swallow, chew, spit with the full bite thrown away from it, cool
// down), a chew cut short by a stun or a removal (the share chewed, the warning), a zone that
// empties before the swallow, and the last use spent on a swallow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/traps/TargetChecker.h"
#include "battle/traps/TrapActionCounter.h"
#include "battle/traps/Wall/Mimic.h"
#include "battle/traps/wall/WallTestWorld.h"
#include "battle/world/Fsm/StateDatas.h"

namespace walltest {
namespace {

using movementtest::Rig;
using TrapAI::State;

// Plays the mimic's round in real frames and checks both sides of it, the mimic's state and the
// monster it holds. A round runs from idle through attack, where the swallow happens, to action_01
// for the chew, action_02 for the spit, stop for the cool-down and back to idle. The frame counts
// given to StepUntil are upper limits, not exact timings. Each prey starts with 10000 hit points,
// so the bite is read as what is missing from that.
constexpr int kFloor = 0;
constexpr float kMimicX = 0.0f;

// Both sides must agree: the mimic holds this monster, and the monster's own status says it has
// disappeared.
bool Chewing(const Mimic& mimic, const Rig& rig) {
    return mimic.chewingMonster.Get() == rig.monster && rig.status().isDisappear;
}

TEST_F(MimicWorld, SwallowsTheNearestChewsAndSpitsItWithTheFullBiteAwayFromItself) {
    struct Case {
        const char* name;
        float preyX;
        bool facesRight;
    };
    for (const Case& c : {Case{"prey on the right", 1.0f, true}, Case{"prey on the left", -1.0f, false}}) {
        SCOPED_TRACE(c.name);
        Rig prey = Prey("prey", kFloor, kMimicX + c.preyX);
        // On the same side at 1.4 times the distance, so distance alone decides which one is
        // taken. Its untouched hit points later show that the bite goes only to the swallowed
        // monster.
        Rig farther = Prey("farther", kFloor, kMimicX + c.preyX * 1.4f);
        Mimic* mimic = MakeMimic(kFloor, kMimicX);
        ASSERT_NE(mimic, nullptr);
        // Read before the swallow, because that is when the use is spent, not at the spit.
        const float uses = mimic->data.Get(STAT::Ap);
        const float bite = mimic->data.damage();

        ASSERT_TRUE(harness.StepUntil(40, [&] { return mimic->chewingMonster.Get() != nullptr; }));
        EXPECT_TRUE(Chewing(*mimic, prey)) << "the nearest is taken";
        EXPECT_FALSE(prey.object->ActiveSelf());
        EXPECT_EQ(mimic->IsFacingRight(), c.facesRight);
        EXPECT_FLOAT_EQ(mimic->data.Get(STAT::Ap), uses - 1.0f);
        // The swallow comes while the mimic is still in attack; the chewing state follows some
        // frames later.
        ASSERT_TRUE(harness.StepUntil(20, [&] { return mimic->ai->curState == State::action_01; }));

        ASSERT_TRUE(harness.StepUntil(100, [&] { return mimic->ai->curState == State::action_02; }));
        // The whole chew time has run when the spitting state begins, so the share is 1 and the
        // bite is full.
        EXPECT_FLOAT_EQ(mimic->_chewingTime, kChew);
        EXPECT_TRUE(Chewing(*mimic, prey)) << "still inside until the spit";
        // The spit comes during action_02, not on entering it, so the monster is still inside for
        // the first check.
        ASSERT_TRUE(harness.StepUntil(20, [&] { return mimic->chewingMonster.Get() == nullptr; }));

        EXPECT_TRUE(prey.object->ActiveSelf());
        EXPECT_FALSE(prey.status().isDisappear);
        EXPECT_FLOAT_EQ(10000.0f - Hp(prey), bite);
        EXPECT_FLOAT_EQ(Hp(farther), 10000.0f);
        ASSERT_EQ(prey.Current(), movementtest::State::Explode);
        const auto* thrown = prey.fsm().curState->DataAs<Fsm::ExplodeData>();
        ASSERT_NE(thrown, nullptr);
        // The sideways part points away from the mimic: a prey on the right is thrown with +2, one
        // on the left with -2, both upwards with 8.
        EXPECT_EQ(thrown->power, glm::vec2(c.facesRight ? 2.0f : -2.0f, 8.0f));
        EXPECT_FLOAT_EQ(thrown->duration, Mimic::kSpitDuration);
        EXPECT_FALSE(harness.LogLines().Contains(Mimic::kSpitWarning)) << "a full chew spits from action_02";

        ASSERT_TRUE(harness.StepUntil(20, [&] { return mimic->ai->curState == State::stop; }));
        // The spit has used up the action counter. The mimic waits in stop until it has filled
        // again, and only then goes idle.
        EXPECT_FALSE(mimic->action->isReady());
        EXPECT_TRUE(harness.StepUntil(60, [&] { return mimic->ai->curState == State::idle; }));

        // The next case uses the same spot, and a monster left over from this one could be
        // swallowed in place of its prey.
        engine::Object::Destroy(mimic->Owner());
        engine::Object::Destroy(prey.object);
        engine::Object::Destroy(farther.object);
        harness.StepFrames(1);
    }
}

// Cut after 1 s of a 4 s chew, by a paralysis or by the mimic leaving the field: the monster comes
// out at once with a quarter of the bite, and the warning says it was not the spitting state.
TEST_F(MimicWorld, AChewCutShortSpitsAtOnceWithTheShareChewed) {
    struct Case {
        const char* name;
        bool stun;
    };
    for (const Case& c : {Case{"stunned", true}, Case{"removed", false}}) {
        SCOPED_TRACE(c.name);
        // The warning from the first case would otherwise satisfy the check in the second.
        harness.LogLines().Clear();
        Rig prey = Prey("prey", kFloor, kMimicX + 1.0f);
        Mimic* mimic = MakeMimic(kFloor, kMimicX);
        ASSERT_NE(mimic, nullptr);
        ASSERT_TRUE(harness.StepUntil(40, [&] { return mimic->ai->curState == State::action_01; }));
        ASSERT_TRUE(harness.StepUntil(40, [&] { return mimic->_chewingTime >= 1.0f; }));
        // The share depends on stopping at exactly 1 s. A frame step that doesn't add up to 1
        // would overshoot, and the quarter checked below would be off.
        ASSERT_FLOAT_EQ(mimic->_chewingTime, 1.0f);

        if (c.stun) {
            mimic->ai->Transition(State::stun, true);  // as a paralysis does
            EXPECT_EQ(mimic->ai->curState, State::stun);
            // A spit forced by the stun uses up the counter just as a full one does.
            EXPECT_FALSE(mimic->action->isReady());
        } else {
            // The removal has to let the monster out itself, or it would stay inactive inside a
            // mimic that is gone. No frame is stepped before the checks, so the spit must happen
            // within this call.
            mimic->Recycle();
        }
        EXPECT_EQ(mimic->chewingMonster.Get(), nullptr);
        EXPECT_TRUE(prey.object->ActiveSelf());
        EXPECT_FALSE(prey.status().isDisappear);
        // 1 s of 4 s chewed gives a share of 0.25.
        EXPECT_FLOAT_EQ(10000.0f - Hp(prey), mimic->data.damage() * 0.25f);
        EXPECT_EQ(prey.Current(), movementtest::State::Explode);
        EXPECT_TRUE(harness.LogLines().Contains(Mimic::kSpitWarning));

        engine::Object::Destroy(mimic->Owner());
        engine::Object::Destroy(prey.object);
        harness.StepFrames(1);
    }
}

TEST_F(MimicWorld, AZoneEmptiedBeforeTheSwallowTakesNothingAndCoolsDown) {
    Rig prey = Prey("prey", kFloor, kMimicX + 1.0f);
    Mimic* mimic = MakeMimic(kFloor, kMimicX);
    ASSERT_NE(mimic, nullptr);
    const float uses = mimic->data.Get(STAT::Ap);
    ASSERT_TRUE(harness.StepUntil(20, [&] { return mimic->ai->curState == State::attack; }));
    // Moved out during attack, after the mimic has committed to its move but before the swallow
    // picks a monster.
    prey.object->Tf().SetPosition(glm::vec3(kMimicX + 5.0f, movementtest::FloorY(kFloor), 0.0f));

    ASSERT_TRUE(harness.StepUntil(40, [&] { return mimic->ai->curState != State::attack; }));
    EXPECT_EQ(mimic->ai->curState, State::stop) << "no chew without a monster";
    EXPECT_EQ(mimic->chewingMonster.Get(), nullptr);
    // Nothing was spat, so the counter is still full: straight back to waiting for a monster.
    harness.StepFrames(2);
    EXPECT_EQ(mimic->ai->curState, State::idle);
    EXPECT_TRUE(prey.object->ActiveSelf());
    // The use is spent by a swallow, not by starting the attack, so a miss costs nothing.
    EXPECT_FLOAT_EQ(mimic->data.Get(STAT::Ap), uses);
    EXPECT_FLOAT_EQ(Hp(prey), 10000.0f);
}

TEST_F(MimicWorld, TheLastUseStillChewsAndSpitsThenTheMimicIsGone) {
    Rig prey = Prey("prey", kFloor, kMimicX + 1.0f);
    Mimic* mimic = MakeMimic(kFloor, kMimicX);
    ASSERT_NE(mimic, nullptr);
    // One use left, so the swallow itself wears the mimic out.
    mimic->data.Set(STAT::Ap, 1.0f);

    ASSERT_TRUE(harness.StepUntil(40, [&] { return mimic->chewingMonster.Get() != nullptr; }));
    EXPECT_TRUE(mimic->data.IsWornOut());
    // Worn out but still in place: the removal waits until the round is over. Removing it here
    // would force the monster out early with only part of the bite.
    EXPECT_FALSE(mimic->isRecycled);
    ASSERT_TRUE(harness.StepUntil(120, [&] { return mimic->isRecycled; }));
    EXPECT_EQ(mimic->ai->curState, State::stop);
    EXPECT_FLOAT_EQ(10000.0f - Hp(prey), mimic->data.damage()) << "the full bite before it went";
    EXPECT_TRUE(prey.object->ActiveSelf());
    // No warning means the spit came from action_02 and was not forced by the removal.
    EXPECT_FALSE(harness.LogLines().Contains(Mimic::kSpitWarning));
}

}  // namespace
}  // namespace walltest
