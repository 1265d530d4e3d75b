// The stage's frame walk (backwards, re-read at every index, floors from the body height, the
// playing state only), the units leaving the world, the clear and theft paths, the lifecycle
// routines and the recycling of everything still out when the stage ends.
#include "battle/world/StageBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/OutPoolMan.h"
#include "data/rules/UserMan.h"
#include "data/tables/TableMan.h"
#include "battle/world/stage/StageTestWorld.h"

namespace {

using namespace unittest;
using stagetest::StageWorld;

class StageBaseTest : public StageWorld {};

TEST_F(StageBaseTest, AStageNeverStartedReportsOneDyingMonster) { EXPECT_EQ(stage->dyingCount(), 1); }

TEST_F(StageBaseTest, TheWalkGoesFromTheLastUnitToTheFirstAndFloorsEachByItsBody) {
    std::vector<std::string> order;
    const float heights[] = {7.0f, 3.0f, -1.0f, -5.0f, 6.0f};  // ground, B1, B2, B3, a marker's own height
    const int32_t floors[] = {0, 1, 2, 3, 0};
    std::vector<TestUnit*> walked;
    for (size_t i = 0; i < std::size(heights); ++i) {
        TestUnit* unit = Register(Unit::Kind::skillUnit, heights[i], "u" + std::to_string(i));
        unit->floor = 99;
        unit->onProcess = [&order, unit] { order.push_back(unit->Owner()->Name()); };
        walked.push_back(unit);
    }
    stage->state = StageBase::State::Play;
    stage->DoUpdate();

    EXPECT_EQ(order, (std::vector<std::string>{"u4", "u3", "u2", "u1", "u0"}));
    for (size_t i = 0; i < walked.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(walked[i]->floor, floors[i]);
    }
}

TEST_F(StageBaseTest, AUnitMayRemoveItselfOrTheUnitsAfterItDuringTheWalk) {
    TestUnit* first = Register(Unit::Kind::skillUnit, 7.0f, "first");
    TestUnit* second = Register(Unit::Kind::skillUnit, 7.0f, "second");
    TestUnit* third = Register(Unit::Kind::skillUnit, 7.0f, "third");
    TestUnit* fourth = Register(Unit::Kind::skillUnit, 7.0f, "fourth");
    // second takes itself and the two after it off the stage.
    second->onProcess = [this, second, third, fourth] {
        stage->RemoveUnit(fourth);
        stage->RemoveUnit(third);
        stage->RemoveUnit(second);
    };
    stage->state = StageBase::State::Play;
    stage->DoUpdate();

    EXPECT_EQ(fourth->processed, 1);
    EXPECT_EQ(third->processed, 1);
    EXPECT_EQ(second->processed, 1);
    EXPECT_EQ(first->processed, 1);
    ASSERT_EQ(stage->units.size(), 1u);
    EXPECT_EQ(stage->units[0].Get(), first);
    EXPECT_EQ(stage->cUnit.skillUnits.size(), 1u);
    EXPECT_EQ(stage->cUnit.GetLeftAliveUnit(Unit::Kind::skillUnit), 1);

    stage->DoUpdate();
    EXPECT_EQ(first->processed, 2);
    EXPECT_EQ(second->processed, 1);
}

TEST_F(StageBaseTest, NothingRunsOutsideThePlayingStateAndAnInactiveUnitIsNeitherFlooredNorProcessed) {
    TestUnit* unit = Register(Unit::Kind::skillUnit, 3.0f);
    TestUnit* idle = Register(Unit::Kind::skillUnit, 3.0f);
    idle->active = false;
    for (StageBase::State state : {StageBase::State::None, StageBase::State::End}) {
        SCOPED_TRACE(engine::ToString(state));
        stage->state = state;
        stage->DoUpdate();
        EXPECT_EQ(unit->processed, 0);
        EXPECT_EQ(unit->floor, 0);
    }
    stage->state = StageBase::State::Play;
    stage->DoUpdate();
    EXPECT_EQ(unit->processed, 1);
    EXPECT_EQ(unit->floor, 1);
    EXPECT_EQ(idle->processed, 0);
    EXPECT_EQ(idle->floor, 0);
}

TEST_F(StageBaseTest, ANonMonsterOutsideEveryFloorIsLoggedAndKeepsRunning) {
    TestUnit* skill = Register(Unit::Kind::skillUnit, -9.0f);
    stage->state = StageBase::State::Play;
    stage->DoUpdate();
    stage->DoUpdate();
    EXPECT_EQ(skill->floor, -1);
    EXPECT_EQ(skill->processed, 2);
    EXPECT_EQ(harness.LogLines().Count(engine::LogLevel::Warning, "잘못된 Y 좌표에 유닛이 있음 ("), 2u);
    EXPECT_FALSE(Logged("유닛 죽음상태로 변경"));
}

TEST_F(StageBaseTest, AMonsterOutsideEveryFloorDiesOnceAndItsClearLetsTheStageCheck) {
    // The Die state reads the monster's design row.
    struct Tables_ {
        Tables_() {
            Tables::TableMan::UnloadAll();
            Tables::TableMan::Load(Tables::RefKind::Client, false);
        }
        ~Tables_() { Tables::TableMan::UnloadAll(); }
    } tables;
    TestMonster* monster = RegisterMonster(25.0f);  // above the top of the world
    monster->testAI()->Init(monster);               // the real state machine, with its Die state
    stage->state = StageBase::State::Play;
    stage->DoUpdate();
    stage->DoUpdate();

    // No longer activating, it is still moved into Die: through the machine, not by a request,
    // which an inactive monster ignores (it would hang outside the world and its wave never end).
    EXPECT_FALSE(monster->status()->isLive);
    EXPECT_TRUE(monster->testAI()->IsCurrentState(Fsm::State::Die));
    EXPECT_TRUE(monster->status()->isDying);
    EXPECT_EQ(monster->processed, 1);  // it still took the step of the frame it was seen in
    EXPECT_TRUE(Logged("잘못된 Y 좌표에 유닛이 있음 유닛 죽음상태로 변경. (0.00, 25.00, 0.00)"));

    // Its death plays out (with nothing drawn, within the Die state's bound): the clear recycles
    // it and hands it to the stage's checks.
    harness.StepUntil(600, [&] { return monster->recycled > 0; });
    EXPECT_EQ(monster->recycled, 1);
    EXPECT_TRUE(stage->units.empty());
    ASSERT_EQ(stage->screenRemovedClears.size(), 1u);
    EXPECT_EQ(stage->screenRemovedClears[0].first, monster);
    EXPECT_FALSE(stage->screenRemovedClears[0].second);
    EXPECT_EQ(stage->dyingCount(), 0);
}

TEST_F(StageBaseTest, ACarrierLeavingTheWorldHasItsTreasureBookedAsStolen) {
    TestMonster* carrier = RegisterMonster(-20.0f, "carrier");
    auto* treasure = engine::Object::Create("treasure")->AddComponent<Treasure>();
    carrier->testAI()->carried = treasure;
    TestMonster* killed = RegisterMonster(3.0f, "killed");
    stage->state = StageBase::State::Play;
    stage->DoUpdate();

    EXPECT_EQ(carrier->testAI()->thefts, 1);
    EXPECT_EQ(carrier->testAI()->carried, nullptr);  // the Die state has nothing left to drop

    // An ordinary death is no screen removal: no hook.
    manager->OnMonsterDieClear(killed);
    EXPECT_TRUE(stage->screenRemovedClears.empty());
    manager->OnMonsterDieClear(carrier);
    ASSERT_EQ(stage->screenRemovedClears.size(), 1u);
    EXPECT_TRUE(stage->screenRemovedClears[0].second);
}

TEST_F(StageBaseTest, AStolenTreasureBooksTheTheftAndTakesTheMonsterOff) {
    TestMonster* monster = RegisterMonster(7.0f);
    stage->OnStolenTreasure(monster);
    EXPECT_EQ(monster->testAI()->thefts, 1);
    EXPECT_EQ(monster->recycled, 1);
    EXPECT_TRUE(stage->units.empty());
    EXPECT_TRUE(stage->cUnit.monsters.empty());
}

TEST_F(StageBaseTest, TheDyingCountAndTheTrapStop) {
    TestMonster* dying = RegisterMonster(7.0f);
    RegisterMonster(7.0f);
    dying->status()->isDying = true;
    EXPECT_EQ(stage->CalcDyingCount(), 1);

    TestTrap* trap = MakeTrap();
    stage->GenerateUnit(trap);
    stage->StopAllTraps();
    auto* ai = static_cast<TestTrapAI*>(trap->ai.Get());
    ASSERT_EQ(ai->calls.size(), 1u);
    EXPECT_EQ(ai->calls[0].first, TrapAI::State::die);
    EXPECT_TRUE(ai->calls[0].second);
}

TEST_F(StageBaseTest, RemoveAllUnitsRecyclesThePooledOnesFromTheLastAndEmptiesTheStage) {
    std::vector<std::string> order;
    TestUnit* plain = Register(Unit::Kind::treasureRoom, 7.0f, "room");
    for (const char* name : {"a", "b", "c"}) {
        auto* pooled = Register<PooledUnit>(Unit::Kind::token, 7.0f, name);
        // A recycle that leaves the stage by itself, as the pooled units do.
        pooled->onRecycle = [this, pooled, &order] {
            order.push_back(pooled->Owner()->Name());
            stage->RemoveUnit(pooled);
        };
    }
    stage->RemoveAllUnits();
    EXPECT_EQ(order, (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_TRUE(stage->units.empty());
    EXPECT_EQ(stage->cUnit.GetLeftAliveUnit(Unit::Kind::treasureRoom), 0);
    EXPECT_EQ(plain->processed, 0);
}

TEST_F(StageBaseTest, StartingTwiceRestartsTheStartRoutineAndStaysPlaying) {
    manager->StartStage();
    EXPECT_EQ(stage->state, StageBase::State::Play);
    engine::Routine first = stage->startStageCo;
    harness.StepFrames(1);
    manager->StartStage();
    EXPECT_EQ(stage->state, StageBase::State::Play);
    EXPECT_EQ(stage->curWinState, StageBase::WinState::None);
    EXPECT_TRUE(first.IsStopped());
    harness.StepFrames(4);
    EXPECT_EQ(stage->startRuns, 2);
    EXPECT_EQ(stage->startEnds, 1);  // only the second run reached its end
    EXPECT_EQ(stage->opened, 2);
    EXPECT_TRUE(Logged("no treasure room is made"));
}

TEST_F(StageBaseTest, EndingLeavesPlayAndTheEndRoutineRunsAFrame) {
    manager->StartStage();
    manager->EndStage();
    EXPECT_EQ(stage->state, StageBase::State::End);
    EXPECT_TRUE(stage->endStageCo.IsRunning());
    harness.StepFrames(2);
    EXPECT_TRUE(stage->endStageCo.IsCompleted());
}

TEST_F(StageBaseTest, InitEmptiesTheStageAndStartsTheManaPoolWithTheResearchBonus) {
    auto* mana = manager->Owner()->AddComponent<stagetest::RecordingMana>();
    stage->manaCon = mana;
    Register(Unit::Kind::skillUnit, 7.0f);
    UserMan::In()->rStat = std::make_shared<StatResearch>();
    (*UserMan::In()->rStat)[STAT::R_StartManaUp] = 2.7f;
    manager->mode = StageMode::Invasion;
    WorldData data;
    data.mantleBlockNo = 3;
    stage->Init(data);

    EXPECT_TRUE(stage->units.empty());
    EXPECT_EQ(stage->cUnit.dicUnits.Count(), 0u);
    EXPECT_EQ(stage->worldData().mantleBlockNo, 3);
    ASSERT_EQ(mana->inits.size(), 1u);
    EXPECT_EQ(mana->inits[0].startMana, 2);  // none of its own yet in PVP, plus the bonus cut to 2
    EXPECT_TRUE(stage->initCo.IsRunning());
    EXPECT_TRUE(Logged("the stage has no world generator"));
}

TEST_F(StageBaseTest, TheStageEndRecyclesEveryPooledObjectStillOut) {
    std::vector<PooledUnit*> out;
    for (int i = 0; i < 3; ++i) {
        auto* effect = MakeUnit<PooledUnit>(Unit::Kind::skillUnit);
        OutPoolMan::In()->Add(effect);
        out.push_back(effect);
    }
    auto* mana = manager->Owner()->AddComponent<stagetest::RecordingMana>();
    stage->manaCon = mana;
    manager->StartStage();
    manager->Fin();

    for (PooledUnit* effect : out) EXPECT_EQ(effect->recycled, 1);
    EXPECT_EQ(OutPoolMan::In()->Count(), 0u);
    EXPECT_EQ(mana->fins, 1);
    EXPECT_TRUE(stage->finCo.IsRunning());
}

}  // namespace
