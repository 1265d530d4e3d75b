// The punch machine: a ground monster in its zone sets it off; the punch hurts and knocks back the
// ground monsters in front of it towards the side it faces and leaves flying ones alone; it then
// recharges and punches again, spending no uses; once the battle is over it punches no more.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "battle/traps/Push/Punch.h"
#include "battle/traps/Push/PunchMachine.h"
#include "battle/traps/TrapAI/TrapAIEntity.h"
#include "battle/traps/push/PushTestWorld.h"
#include "battle/world/Logic_Battle.h"

namespace pushtest {
namespace {

using TrapAI::State;

class PunchMachineTest : public PushWorld {
protected:
    // On floor 1 the machine faces right, on floor 0 left.
    PunchMachine* MakeMachine(int32_t floor = 1) {
        return Place<PunchMachine>("PunchMachine", kPunchId, kPunchCard, 0.0f, floor);
    }
    static std::shared_ptr<Fsm::KnockbackData> Knockback(const PushedMonster& monster, size_t index) {
        const auto changes = monster.ChangesTo(Fsm::State::Knockback);
        return index < changes.size() ? std::dynamic_pointer_cast<Fsm::KnockbackData>(changes[index].data)
                                      : nullptr;
    }
};

TEST_F(PunchMachineTest, ThePunchKnocksGroundMonstersBackTowardsItsFacingAndLeavesFlyingOnesAlone) {
    for (int32_t floor : {1, 0}) {
        SCOPED_TRACE("machine on floor " + std::to_string(floor));
        PunchMachine* machine = MakeMachine(floor);
        ASSERT_NE(machine, nullptr);
        const float ahead = machine->isFacingRight ? 1.0f : -1.0f;
        PushedMonster* ground = MakeMonster(0.7f * ahead);
        PushedMonster* flying = MakeMonster(0.7f * ahead, kSkyRow);
        ASSERT_TRUE(harness.StepUntil(32, [ground] { return !ground->taken.empty(); }));

        ASSERT_EQ(ground->taken.size(), 1u);
        const GD::DamagableData& hit = ground->taken[0];
        EXPECT_FLOAT_EQ(hit.damage, machine->data.damage());
        EXPECT_EQ(hit.attacker.Get(), machine->punch->Owner());  // the fist strikes
        EXPECT_EQ(hit.fxType, GD::FxType::none);
        EXPECT_EQ(hit.rangeType, GD::RangeType::melee);
        const auto push = Knockback(*ground, 0);
        ASSERT_NE(push, nullptr);
        const float power = machine->data.Get(STAT::Knockback) * (1.0f - Logic_Battle::PunchReduce(1));
        EXPECT_GT(power, 0.0f);
        EXPECT_FLOAT_EQ(push->power, power * ahead);
        EXPECT_FLOAT_EQ(push->duration, 0.4f);  // the row's first option
        EXPECT_TRUE(flying->taken.empty());
        EXPECT_TRUE(flying->changes.empty());

        // It recharges in stop, then punches again; no use is spent.
        ASSERT_TRUE(harness.StepUntil(16, [machine] { return StateOf(machine) == State::stop; }));
        ASSERT_TRUE(harness.StepUntil(40, [ground] { return ground->taken.size() == 2u; }));
        EXPECT_FALSE(machine->data.IsWornOut());
        EXPECT_FALSE(machine->isRecycled);
        EXPECT_TRUE(flying->taken.empty());

        machine->Recycle();
        Remove(ground);
        Remove(flying);
        harness.StepFrames(1);
    }
}

TEST_F(PunchMachineTest, AMonsterBehindTheMachineSetsItOffButIsNotPunched) {
    PunchMachine* machine = MakeMachine();
    ASSERT_NE(machine, nullptr);
    PushedMonster* behind = MakeMonster(-0.3f);  // in the zone, behind the fist
    ASSERT_TRUE(harness.StepUntil(8, [machine] { return StateOf(machine) == State::attack; }));
    harness.StepSeconds(1.0);
    EXPECT_TRUE(behind->taken.empty());
    EXPECT_TRUE(behind->changes.empty());
}

TEST_F(PunchMachineTest, OnceTheBattleIsOverTheMachinePunchesNoMore) {
    PlainStage* stage = MakeStage();
    enum class Stop { die, stageEnd };
    const std::pair<Stop, const char*> stops[] = {{Stop::die, "stage end stopping the traps, mid-swing"},
                                                  {Stop::stageEnd, "stage ended, traps not stopped"}};
    for (const auto& [stop, name] : stops) {
        SCOPED_TRACE(name);
        stage->state = StageBase::State::None;  // not ended yet
        PunchMachine* machine = MakeMachine();
        ASSERT_NE(machine, nullptr);
        stage->GenerateUnit(machine);
        PushedMonster* ground = MakeMonster(0.7f);
        ASSERT_TRUE(harness.StepUntil(8, [machine] { return StateOf(machine) == State::attack; }));
        ASSERT_TRUE(ground->taken.empty());  // the fist lands later in the swing

        if (stop == Stop::die)
            stage->StopAllTraps();
        else
            stage->state = StageBase::State::End;
        harness.StepSeconds(3.0);
        EXPECT_TRUE(ground->taken.empty());
        EXPECT_TRUE(ground->changes.empty());

        machine->ai->Transition(State::idle, true);  // a paralysis running out after the end
        harness.StepSeconds(3.0);
        EXPECT_TRUE(ground->taken.empty());

        machine->Recycle();
        Remove(ground);
        harness.StepFrames(1);
    }
}

}  // namespace
}  // namespace pushtest
