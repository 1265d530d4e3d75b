// The snowman's blast: it hurts and freezes every monster of its area for its own freeze time
// (shortened by the monster's resistance, none for an immune one), recharges between blasts, and
// lands no blast once the stage has ended mid-attack.
#include "battle/traps/Elemental/Snowman.h"

#include <gtest/gtest.h>

#include <vector>

#include "battle/traps/TrapAI/TrapAIEntity.h"
#include "battle/traps/elemental/ElementalTestWorld.h"
#include "battle/world/Fsm/StateDatas.h"

namespace {

using elementaltest::ElementalMonster;
using TrapAI::State;

class SnowmanTest : public elementaltest::ElementalWorld {
protected:
    // The durations of the freezes the monster was given, in order.
    static std::vector<float> Freezes(const ElementalMonster& monster) {
        std::vector<float> seconds;
        for (const elementaltest::StateRequest& request : monster.requests) {
            if (request.state != Fsm::State::Frozen) continue;
            const auto* frozen = dynamic_cast<const Fsm::FrozenData*>(request.data.get());
            seconds.push_back(frozen != nullptr ? frozen->duration : -1.0f);
        }
        return seconds;
    }
};

TEST_F(SnowmanTest, ABlastHurtsAndFreezesEveryMonsterOfItsAreaForItsOwnFreezeTime) {
    auto* snowman = MakeTrap<Snowman>(elementaltest::kSnowman, "Snowman", {0.0f, 0.0f});
    ASSERT_NE(snowman, nullptr);
    EXPECT_FLOAT_EQ(snowman->frozenDuration(), elementaltest::kFrozen);
    ElementalMonster* plain = MakeMonster(0.5f);
    ElementalMonster* resistant = MakeMonster(-0.6f, 50.0f);  // half the freeze
    ElementalMonster* immune = MakeMonster(0.8f, 100.0f);     // hurt, never frozen
    ElementalMonster* outside = MakeMonster(3.0f);            // beyond the tile
    ASSERT_TRUE(harness.StepUntil(32, [&] { return !plain->taken.empty(); }));

    for (ElementalMonster* monster : {plain, resistant, immune}) {
        ASSERT_EQ(monster->taken.size(), 1u);
        EXPECT_FLOAT_EQ(monster->taken[0].damage, 10.0f);
        EXPECT_EQ(monster->taken[0].fxType, GD::FxType::ice);
        EXPECT_EQ(monster->taken[0].rangeType, GD::RangeType::melee);
        EXPECT_EQ(monster->taken[0].attacker.Get(), snowman->Owner());
    }
    EXPECT_EQ(Freezes(*plain), std::vector<float>{elementaltest::kFrozen});
    EXPECT_EQ(Freezes(*resistant), std::vector<float>{elementaltest::kFrozen * 0.5f});
    EXPECT_TRUE(Freezes(*immune).empty());
    EXPECT_TRUE(outside->taken.empty());
    EXPECT_TRUE(outside->requests.empty());

    // The attack's end brings it back to idle, empty: the next blast comes after a full charge
    // (0.5 s) and the rest of the animation (0.25 s), not sooner.
    ASSERT_TRUE(StepUntilState(*snowman, State::idle));
    harness.StepSeconds(0.25);
    EXPECT_EQ(plain->taken.size(), 1u);
    ASSERT_TRUE(harness.StepUntil(32, [&] { return plain->taken.size() == 2u; }));
    EXPECT_EQ(Freezes(*plain).size(), 2u);
}

TEST_F(SnowmanTest, TheStageEndingMidAttackLandsNoBlastAndLeavesItDying) {
    auto* snowman = MakeTrap<Snowman>(elementaltest::kSnowman, "Snowman", {0.0f, 0.0f});
    ASSERT_NE(snowman, nullptr);
    ElementalMonster* monster = MakeMonster(0.5f);
    ASSERT_TRUE(StepUntilState(*snowman, State::attack));
    ASSERT_TRUE(monster->taken.empty());  // the blast comes 0.25 s into the attack

    stage->StopAllTraps();
    harness.StepSeconds(3.0);
    EXPECT_EQ(snowman->ai->curState, State::die);
    EXPECT_TRUE(monster->taken.empty());
    EXPECT_TRUE(monster->requests.empty());
}

}  // namespace
