// The active tests' world: the fixture tables with design rows the tests write, a generated tile
// grid behind the stage's world generator, a dig-point pool, and monsters made of the real battle
// entity and the real actives whose state requests are recorded instead of run.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/TemplateRegistry.h"
#include "app/Velmora/PoolingSystem/PoolMan.h"
#include "app/pools/PoolFactory.h"
#include "battle/world/Active/MonsterActiveBase.h"
#include "battle/world/BattleEntity.h"
#include "battle/world/Map/MapTemplates.h"
#include "battle/world/Map/TileController.h"
#include "battle/world/Map/TriggerObject.h"
#include "battle/world/Monster.h"
#include "battle/world/MonsterActiveEntity.h"
#include "battle/world/StageBase.h"
#include "battle/world/StageMan.h"
#include "battle/world/WorldGenerator.h"
#include "data/rules/MonsterStat.h"
#include "data/tables/MonsterActive.h"
#include "data/tables/TableMan.h"
#include "data/tables/TableTestFixture.h"
#include "engine/core/Object.h"
#include "engine/testing/Harness.h"
#include "foundation/STAT.h"

namespace activetest {

struct StateRequest {
    Fsm::State state = Fsm::State::None;
    Fsm::StateDataPtr data;
    bool forced = false;
};

// Records the state requests that pass the activation gate; faces the way the test says.
class ActiveMonster : public Monster {
public:
    std::vector<StateRequest> requests;
    bool facingRight = true;
    void ChangeState(Fsm::State state, Fsm::StateDataPtr data, bool forceRestart) override {
        if (!IsActivating()) return;
        requests.push_back({state, std::move(data), forceRestart});
    }
    bool IsFacingRight() const override { return facingRight; }
    void Recycle() override {}
    // The record of the last request as T, or null.
    template <class T>
    T* Last() const {
        return requests.empty() ? nullptr : dynamic_cast<T*>(requests.back().data.get());
    }
};

class ActiveStage : public StageBase {
public:
    UI::IUIHolder* OpenUI() override { return nullptr; }
    int32_t GetMonsterLv(const std::string& /*monsterId*/) override { return 1; }
    std::string GetWaveId() override { return {}; }
    void PickOutTreasure() override {}
};

class ActiveWorld : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;  // the harness's frame, seconds

    ActiveWorld() {
        Tables::TableMan::Load(Tables::RefKind::Client, false);
        TemplateRegistry::Register(harness.GetRuntime().TemplateStore(), "map", MapTemplates::List());
        engine::Object* holder = engine::Object::Create("tileHolder");
        tiles = engine::Object::Create("tiles")->AddComponent<TileController>();
        tiles->Init(&holder->Tf());
        tiles->GenerateTiles();

        engine::Object* stageObject = engine::Object::Create("StageMan");
        stageMan = stageObject->AddComponent<StageMan>();
        stage = stageObject->AddComponent<ActiveStage>();
        stageMan->stage = stage;
        stage->cUnit.Init();
        auto* world = engine::Object::Create("world")->AddComponent<WorldGenerator>();
        world->tileCon = tiles;
        stage->world = world;

        using Velmora::PoolingSystem::PoolMan;
        PoolMan::In()->Init();
        auto* pool = PoolMan::In()->CreatePool<TriggerObject>(
            PoolFactory::POOL_OBJ_Trigger, [this](const std::string& name, const Velmora::PoolingSystem::PoolParam&) {
                ++triggersMade;
                engine::Object* object = engine::Object::Create(name);
                TriggerObject::Build(*object);
                return object->GetComponent<TriggerObject>();
            });
        pool->Preload(TriggerObject::PREFAB, std::nullopt, 1);
        triggersMade = 0;  // counts what the takes had to make
    }
    ~ActiveWorld() override { Velmora::PoolingSystem::PoolMan::In()->DestroyAll(); }

    // A design row of the monster table with the actives and the attack range given.
    static Tables::Monster::Data& MonsterRow(const std::string& id, std::vector<std::string> actives,
                                             float atkRng = 3.0f) {
        auto& rows = const_cast<Tables::MonsterDataSet&>(Tables::Monster::Db()).data;
        Tables::Monster::Data row;
        if (const Tables::Monster::Data* found = rows.Find(id)) row = *found;
        row.id = id;
        row.prefabSize = 1.0f;
        row.locate = LocateType::land;
        row.actives = std::move(actives);
        row.atkRng = atkRng;
        return rows.Set(id, row);
    }
    // A row of the active table under its id.
    static Tables::MonsterActive::Data& ActiveRow(const std::string& id, MonsterActiveCondition condition,
                                                  MonsterActiveKind kind, std::vector<float> delays = {0.0f},
                                                  int32_t usageCount = -1) {
        auto& rows = const_cast<Tables::MonsterActiveDataSet&>(Tables::MonsterActive::Db()).data;
        Tables::MonsterActive::Data row;
        row.id = id;
        row.condition = condition;
        row.kind = kind;
        row.conditionDelays = std::move(delays);
        row.usageCount = usageCount;
        return rows.Set(id, row);
    }

    // An activated monster of the design row at pos with full hit points, registered with the
    // stage's cache; its actives are built by the activation.
    ActiveMonster* MakeMonster(const std::string& rowId, glm::vec3 pos = glm::vec3(0.0f), float maxHp = 100.0f) {
        engine::Object* root = engine::Object::Create("Monster_" + rowId);
        root->Tf().SetPosition(pos);
        auto* monster = root->AddComponent<ActiveMonster>();
        auto* battle = root->AddComponent<BattleEntity>();
        battle->stats = std::make_shared<MonsterStat>();
        battle->stats->stats.Set(STAT::MaxHp, maxHp);
        battle->stats->stats.Set(STAT::Hp, maxHp);
        battle->stats->stats.Set(STAT::Atk, 10.0f);
        monster->battle = battle;
        monster->activeController = root->AddComponent<MonsterActiveEntity>();
        monster->Init(rowId);
        monster->Activate();
        stage->cUnit.AddCUnit(monster);
        return monster;
    }
    static MonsterActiveEntity& Actives(const Monster& monster) { return *monster.activeController.Get(); }
    static void SetHpRatio(const Monster& monster, float ratio) {
        MonsterStat& stats = *monster.battle->stats;
        stats.stats.Set(STAT::Hp, stats.stats.Get(STAT::MaxHp) * ratio);
    }

    // Steps the harness for that many seconds of game time, advancing the actives' timers of the
    // monsters each frame as the monster's own step does while the stage plays.
    void Wait(float seconds, std::vector<Monster*> monsters) {
        for (float waited = 0.0f; waited < seconds; waited += kFrame) {
            harness.StepFrames(1);
            for (Monster* monster : monsters) Actives(*monster).Process();
        }
    }

    engine::testing::Harness harness;
    tabletest::TableSandbox sandbox{tabletest::FixtureRoot()};
    TileController* tiles = nullptr;
    StageMan* stageMan = nullptr;
    ActiveStage* stage = nullptr;
    int triggersMade = 0;
};

}  // namespace activetest
