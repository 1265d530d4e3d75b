// The end of the battle for the blade traps: once a trap enters its die state, or the stage ends,
// its pending animation ends, hit events and per-frame work do nothing, also when something
// switches it back to idle later (a paralysis running out); a trap taken again from its pool
// works again.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/traps/Blade/Thorn.h"
#include "battle/traps/blade/BladeWorld.h"
#include "battle/world/StageMan.h"
#include "data/rules/BattleDoubles.h"

namespace {

using bladetest::SensedMonster;
using TrapAI::State;

class StageEndTest : public bladetest::BladeWorld {
protected:
    Trap* MakeKind(const std::string& prefab) {
        if (prefab == "Thorn") return Build<Thorn>(prefab, "b_thorn");
        if (prefab == "ProbeBlade") return Build<bladetest::ProbeBlade>(prefab, "b_blade");
        return Build<bladetest::ProbeGuillotine>(prefab, "b_guillotine");
    }
    static void Reactivate(Trap& trap) {
        trap.Activate(TrapData::New(trap.data.cardId, trap.data.trapId, nullptr, 1, 1, nullptr),
                      glm::vec3(0.0f));
    }
};

TEST_F(StageEndTest, ADyingTrapNeverHitsOrRevivesAgainUntilItIsActivatedAnew) {
    struct Case {
        std::string name;
        std::string prefab;
        State stopIn;  // the state it is in when the stage ends
    };
    const std::vector<Case> cases = {
        {"thorn during its attack, before the stab", "Thorn", State::attack},
        {"floor blade between two sweeps", "ProbeBlade", State::idle},
        {"guillotine waiting to drop", "ProbeGuillotine", State::attackWait},
        {"guillotine dropping, before the blade lands", "ProbeGuillotine", State::attack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Trap* trap = MakeKind(c.prefab);
        SensedMonster* inside = MakeMonster(kInside);
        harness.StepFrames(2);  // sensed; the floor blade's first sweep hit nobody
        ASSERT_TRUE(harness.StepUntil(24, [&] { return StateOf(*trap) == c.stopIn; }));
        ASSERT_TRUE(inside->taken.empty());

        trap->ai->Transition(State::die, true);  // the stage's end stops every trap
        harness.StepSeconds(3.0);
        EXPECT_EQ(StateOf(*trap), State::die);
        EXPECT_TRUE(inside->taken.empty());

        trap->ai->Transition(State::idle, true);  // a paralysis that runs out after the end
        harness.StepSeconds(5.0);
        EXPECT_TRUE(inside->taken.empty());
        EXPECT_EQ(StateOf(*trap), State::idle);

        // Its next life, as the pool gives it out: back in the pool, then out and activated.
        trap->Owner()->SetActive(false);
        harness.StepFrames(1);
        trap->Owner()->SetActive(true);
        Reactivate(*trap);
        ASSERT_TRUE(harness.StepUntil(48, [&] { return !inside->taken.empty(); }));
        trap->Owner()->SetActive(false);
        inside->Owner()->SetActive(false);
        harness.StepFrames(1);
    }
}

TEST_F(StageEndTest, OnceTheStageHasEndedNoTrapActsEvenBeforeItIsStopped) {
    engine::Object* stageObject = engine::Object::Create("stage");
    auto* stage = stageObject->AddComponent<rulestest::TestStage>();
    stage->state = StageBase::State::Play;
    stageObject->AddComponent<StageMan>()->stage = stage;

    Trap* thorn = MakeKind("Thorn");
    Trap* blade = MakeKind("ProbeBlade");
    blade->Owner()->Tf().SetPosition(glm::vec3(4.0f, 0.0f, 0.0f));
    stage->state = StageBase::State::End;
    SensedMonster* onThorn = MakeMonster(kInside);
    SensedMonster* onBlade = MakeMonster({4.0f, 0.4f});
    harness.StepSeconds(3.0);
    EXPECT_EQ(StateOf(*thorn), State::idle);
    EXPECT_TRUE(onThorn->taken.empty());
    EXPECT_TRUE(onBlade->taken.empty());
    EXPECT_TRUE(static_cast<bladetest::ProbeBlade*>(blade)->fx.empty());
}

}  // namespace
