// The cheats on the running stage: every monster (or trap) takes the lethal hit even when a hit
// unit leaves the stage's lists at once, the merge only while the stage plays, and the mana.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/cheat/CheatMan.h"
#include "app/cheat/CheatTestWorld.h"
#include "battle/hud/ManaController.h"
#include "battle/hud/ManaInfo.h"
#include "battle/traps/Trap.h"
#include "battle/world/Monster.h"
#include "battle/world/StageBase.h"
#include "battle/world/StageMan.h"
#include "engine/core/Object.h"

namespace {

// The stage as the cheats see it: its unit lists and state, nothing played.
class CheatStage : public StageBase {
public:
    UI::IUIHolder* OpenUI() override { return nullptr; }
    int32_t GetMonsterLv(const std::string&) override { return 1; }
    std::string GetWaveId() override { return {}; }
    void PickOutTreasure() override {}
};

// A monster that records its hits and, like a dying one, leaves the stage's monster list at once.
class HitMonster : public Monster {
public:
    std::vector<float> hits;
    // Points at the fixture's vector, so all monsters of a test write into one sequence.
    // TakeDamage uses this and the stage pointer without a null check, so both must be set before
    // the first hit.
    std::vector<std::string>* order = nullptr;
    StageBase* stage = nullptr;

    bool IsActivating() const override { return true; }
    bool IsFacingRight() const override { return true; }
    void Init(const std::string& unitId) override { id = unitId; }
    void ChangeState(Fsm::State, Fsm::StateDataPtr, bool) override {}
    void Recycle() override {}
    // Records the hit first and then takes itself out of the list the cheat is still walking, so
    // the caller has to cope with a list that shrinks during its loop.
    bool TakeDamage(GD::DamagableData data) override {
        hits.push_back(data.damage);
        order->push_back(id);
        stage->cUnit.RemoveCUnit(this);
        return true;
    }
};

class MergeTrap : public Trap {
public:
    int merges = 0;
    std::vector<float> hits;
    void Merge() override { ++merges; }
    // Unlike HitMonster, a hit trap stays in the stage's list.
    bool TakeDamage(GD::DamagableData data) override {
        hits.push_back(data.damage);
        return true;
    }
};

class BattleCheatsTest : public cheattest::CheatWorld {
protected:
    // The unit lists are initialised before a test adds units, and the state starts as Play
    // because merging depends on it.
    BattleCheatsTest() {
        engine::Object* scene = engine::Object::Create("stage");
        StageMan* stageMan = scene->AddComponent<StageMan>();
        stage = scene->AddComponent<CheatStage>();
        stageMan->stage = stage;
        stage->cUnit.Init();
        stage->state = StageBase::State::Play;
    }
    // Fills in the pointers that TakeDamage needs before the monster joins the stage's list, where
    // a cheat can reach it.
    HitMonster* AddMonster(const std::string& id) {
        auto* monster = engine::Object::Create(id)->AddComponent<HitMonster>();
        monster->id = id;
        monster->order = &order;
        monster->stage = stage;
        monster->kind = Unit::Kind::monster;
        stage->cUnit.AddCUnit(monster);
        return monster;
    }
    MergeTrap* AddTrap() {
        auto* trap = engine::Object::Create("trap")->AddComponent<MergeTrap>();
        trap->kind = Unit::Kind::trap;
        stage->cUnit.AddCUnit(trap);
        return trap;
    }

    CheatStage* stage = nullptr;
    std::vector<std::string> order;
};

TEST_F(BattleCheatsTest, EveryMonsterFromTheLastTakesTheLethalHitThoughHitOnesLeaveTheList) {
    std::vector<HitMonster*> monsters = {AddMonster("a"), AddMonster("b"), AddMonster("c")};
    Cheats().KillAllEnemy();
    // Walking from the end keeps the indices valid: once c leaves, b is still at index 1. A walk
    // from the front would lose a at index 0, move b there and go on to index 1, skipping b.
    EXPECT_EQ(order, (std::vector<std::string>{"c", "b", "a"}));
    // Comparing the whole vector checks the damage and also that each monster was hit exactly
    // once.
    for (HitMonster* monster : monsters) EXPECT_EQ(monster->hits, (std::vector<float>{1e11f}));

    MergeTrap* trap = AddTrap();
    Cheats().KillAllTrap();
    EXPECT_EQ(trap->hits, (std::vector<float>{1e11f}));
}

TEST_F(BattleCheatsTest, TrapsMergeOnceOnlyWhileTheStagePlays) {
    MergeTrap* first = AddTrap();
    MergeTrap* second = AddTrap();
    Cheats().MergeLvUp();
    EXPECT_EQ(first->merges, 1);
    EXPECT_EQ(second->merges, 1);
    // The counter stands at 1 from the first call, so a merge after the stage ended would make it
    // 2.
    stage->state = StageBase::State::End;
    Cheats().MergeLvUp();
    EXPECT_EQ(first->merges, 1);
}

TEST_F(BattleCheatsTest, ManaGoesToTheStagesPool) {
    auto* mana = stage->Owner()->AddComponent<ManaController>();
    stage->manaCon = mana;
    ManaInfo info;
    // The maximum is well above 10 + 25 = 35, so the result shows the plain sum without reaching
    // the limit.
    info.maxMana = 100;
    info.startMana = 10;
    mana->Init(info);
    Cheats().AddMana(25);
    EXPECT_EQ(mana->mana(), 35.0f);
}

}  // namespace
