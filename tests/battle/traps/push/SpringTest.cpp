// The spring: a monster stepping on it sets it off; after its delay it hurts the monsters on it
// and launches those that live on, up to the row's limit per jump, spending one use; a spring
// without uses ignores monsters, one that spent its last is destroyed after the jump, and once
// the battle is over a jump still waiting never comes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/traps/Push/Spring.h"
#include "battle/traps/TrapAI/TrapAIEntity.h"
#include "battle/traps/push/PushTestWorld.h"
#include "battle/world/Logic_Battle.h"
#include "foundation/DelayCallbackManager.h"

namespace pushtest {
namespace {

using TrapAI::State;

class SpringTest : public PushWorld {
protected:
    Spring* MakeSpring() { return Place<Spring>("Spring", kSpringId, kSpringCard, 0.0f); }
    static size_t Jumps(const PushedMonster* monster) { return monster->ChangesTo(Fsm::State::Jump).size(); }
};

TEST_F(SpringTest, AJumpLaunchesAtMostTheRowsLimitAndMonstersKilledByItsHitDoNotCount) {
    struct Case {
        std::string name;
        std::vector<bool> dies;  // the monsters on the spring, in the order they were made
        std::vector<bool> hurt;
        std::vector<bool> launched;
    };
    const std::vector<Case> cases = {
        {"three alive: the third is not reached",
         {false, false, false},
         {true, true, false},
         {true, true, false}},
        {"the first killed: the next two launch",
         {true, false, false},
         {true, true, true},
         {false, true, true}},
        {"one alone", {false}, {true}, {true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Spring* spring = MakeSpring();
        ASSERT_NE(spring, nullptr);
        ASSERT_EQ(static_cast<int>(spring->data.tblTrap()->skill_opt1), 2);
        const float uses = spring->data.Get(STAT::Ap);
        std::vector<PushedMonster*> monsters;
        for (size_t i = 0; i < c.dies.size(); ++i) {
            monsters.push_back(MakeMonster(-0.3f + 0.3f * static_cast<float>(i)));
            monsters.back()->dieOnHit = c.dies[i];
        }
        harness.StepFrames(1);
        EXPECT_EQ(StateOf(spring), State::action_01);
        // Nothing within the delay, then the jump.
        harness.StepSeconds(0.375);
        for (const PushedMonster* monster : monsters)
            EXPECT_TRUE(monster->taken.empty());
        ASSERT_TRUE(harness.StepUntil(16, [spring] { return StateOf(spring) == State::stop; }));

        for (size_t i = 0; i < monsters.size(); ++i) {
            SCOPED_TRACE("monster " + std::to_string(i));
            EXPECT_EQ(monsters[i]->taken.size(), c.hurt[i] ? 1u : 0u);
            ASSERT_EQ(Jumps(monsters[i]), c.launched[i] ? 1u : 0u);
            if (!c.launched[i]) continue;
            const auto jump = std::dynamic_pointer_cast<Fsm::JumpData>(monsters[i]->changes[0].data);
            ASSERT_NE(jump, nullptr);
            EXPECT_FLOAT_EQ(jump->power,
                            Logic_Battle::OneLevelJumpPower * (1.0f - Logic_Battle::SpringReduce(1)));
        }
        for (const PushedMonster* monster : monsters)
            if (!monster->taken.empty()) {
                EXPECT_FLOAT_EQ(monster->taken[0].damage, spring->data.damage());
            }
        EXPECT_FLOAT_EQ(spring->data.Get(STAT::Ap), uses - 1.0f);  // one use per jump

        spring->Recycle();
        for (PushedMonster* monster : monsters)
            Remove(monster);
        harness.StepFrames(1);
    }
}

TEST_F(SpringTest, ASpringWithoutUsesIgnoresMonstersAndOneThatSpentItsLastIsDestroyedAfterTheJump) {
    Spring* empty = MakeSpring();
    ASSERT_NE(empty, nullptr);
    empty->data.Set(STAT::Ap, 0.0f);
    PushedMonster* onEmpty = MakeMonster(0.0f);
    harness.StepSeconds(2.0);
    EXPECT_EQ(StateOf(empty), State::idle);
    EXPECT_TRUE(onEmpty->taken.empty());
    empty->Recycle();
    Remove(onEmpty);
    harness.StepFrames(1);

    Spring* last = MakeSpring();
    ASSERT_NE(last, nullptr);
    last->data.Set(STAT::Ap, 1.0f);
    PushedMonster* onLast = MakeMonster(0.0f);
    ASSERT_TRUE(harness.StepUntil(32, [last] { return last->isRecycled; }));
    EXPECT_EQ(Jumps(onLast), 1u);
}

TEST_F(SpringTest, AfterAStunOnlyAMonsterSteppingOnSetsItOff) {
    Spring* spring = MakeSpring();
    ASSERT_NE(spring, nullptr);
    PushedMonster* standing = MakeMonster(0.0f);
    harness.StepFrames(1);
    ASSERT_EQ(StateOf(spring), State::action_01);
    Logic_Battle::In()->AffectStunToTrap(nullptr, spring, 0.5f);
    ASSERT_EQ(StateOf(spring), State::stun);
    EXPECT_EQ(spring->callbackIdx, -1);  // the waiting jump was cancelled
    harness.StepSeconds(3.0);
    EXPECT_EQ(StateOf(spring), State::idle);  // back with an empty counter, which idle does not charge
    EXPECT_TRUE(standing->taken.empty());

    PushedMonster* stepping = MakeMonster(0.3f);
    ASSERT_TRUE(harness.StepUntil(16, [&] { return !stepping->taken.empty(); }));
    EXPECT_EQ(Jumps(stepping), 1u);
    EXPECT_EQ(Jumps(standing), 1u);  // the jump takes everyone on it
}

TEST_F(SpringTest, OnceTheBattleIsOverAWaitingJumpNeverComes) {
    PlainStage* stage = MakeStage();
    enum class Stop { die, stageEnd };
    const std::pair<Stop, const char*> stops[] = {{Stop::die, "stage end stopping the traps"},
                                                  {Stop::stageEnd, "stage ended, traps not stopped"}};
    for (const auto& [stop, name] : stops) {
        SCOPED_TRACE(name);
        stage->state = StageBase::State::None;  // not ended yet
        Spring* spring = MakeSpring();
        ASSERT_NE(spring, nullptr);
        stage->GenerateUnit(spring);
        PushedMonster* monster = MakeMonster(0.0f);
        harness.StepFrames(1);
        ASSERT_EQ(StateOf(spring), State::action_01);
        const float uses = spring->data.Get(STAT::Ap);

        if (stop == Stop::die) {
            stage->StopAllTraps();
            EXPECT_EQ(spring->callbackIdx, -1);
            EXPECT_EQ(DelayCallbackManager::Inst()->PendingCount(), 0u);
        } else {
            stage->state = StageBase::State::End;
        }
        harness.StepSeconds(3.0);
        EXPECT_TRUE(monster->taken.empty());
        EXPECT_TRUE(monster->changes.empty());
        EXPECT_FLOAT_EQ(spring->data.Get(STAT::Ap), uses);

        spring->ai->Transition(State::idle, true);  // a paralysis running out after the end
        harness.StepSeconds(3.0);
        EXPECT_TRUE(monster->taken.empty());
        EXPECT_EQ(StateOf(spring), State::idle);

        spring->Recycle();
        Remove(monster);
        harness.StepFrames(1);
    }
}

}  // namespace
}  // namespace pushtest
