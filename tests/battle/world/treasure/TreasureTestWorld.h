// The treasure tests' world: a headless harness with the map templates, the treasure pool, a stage
// manager over a recording stage, a perk manager that may curse and weigh down carriers, and
// monsters whose behaviour records what the room and the treasure ask of it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/TemplateRegistry.h"
#include "app/Velmora/PoolingSystem/PoolMan.h"
#include "app/pools/PoolFactory.h"
#include "battle/world/AIEntity.h"
#include "battle/world/BattleEntity.h"
#include "battle/world/Buff/BuffBase.h"
#include "battle/world/BuffContainer.h"
#include "battle/world/InGame/Tile.h"
#include "battle/world/Map/MapTemplates.h"
#include "battle/world/Monster.h"
#include "battle/world/StageBase.h"
#include "battle/world/StageHolder.h"
#include "battle/world/StageMan.h"
#include "battle/world/Treasure.h"
#include "battle/world/TreasureRoom.h"
#include "battle/world/TreasureRoomSpawner.h"
#include "battle/world/UserSkillMan.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/testing/Harness.h"

namespace treasuretest {

// The fixture builds its scene in the constructor: the map templates are registered first because
// the pool's factory instantiates treasures from them, and the pool is filled before a room can
// draw on it. The stage manager is then pointed at the recording stage and the holders, and a tile
// and a spawner are left ready for MakeRoom. MakeMonster puts a monster together from the doubles
// and wires its AI, battle part and head anchor by hand. Rooms and treasures call into these
// doubles, whose counters and lists the tests read afterwards.
class RecordingStage : public StageBase {
public:
    UI::IUIHolder* OpenUI() override { return nullptr; }
    int32_t GetMonsterLv(const std::string& /*monsterId*/) override { return 1; }
    std::string GetWaveId() override { return {}; }
    void PickOutTreasure() override { ++pickOuts; }

    int pickOuts = 0;
};

// Keeps the treasure it is given but makes no decisions. Nothing in this class lets go of it
// again, so a test that needs free hands after a drop clears the reference itself.
class RecordingAI : public AIEntity {
public:
    int32_t GetTreasureWeight() const override { return 0; }
    Treasure* GetCarriedTreasure() const override { return carried.Get(); }
    void GetTreasure(Treasure* treasure) override {
        carried = treasure;
        ++given;
    }
    void StolenTreasure() override {}
    void LookAtDirForCurState() override { ++looks; }

    engine::Ref<Treasure> carried;
    // Counts calls to GetTreasure, whereas the reference above may also be set directly by a test
    // without raising this.
    int given = 0;
    int looks = 0;
};

// The container comes from outside and has to be set before a perk acts, because the perk double
// uses buffCon() without a null check.
class BuffedBattle : public BattleEntity {
public:
    BuffContainer* buffCon() const override { return container.Get(); }
    engine::Ref<BuffContainer> container;
};

class MonsterDouble : public Monster {
public:
    // Life and being enabled are all that count, so a stunned or dying monster still activates.
    // The null check stands before isLive is read, so a monster without a status simply does not.
    bool IsActivating() const override {
        return IsActiveAndEnabled() && status() != nullptr && status()->isLive;
    }
    // The request is recorded and not carried out, so the monster's state never moves on. Both
    // lists grow together: forced[i] belongs to requested[i].
    void ChangeState(Fsm::State state, Fsm::StateDataPtr /*data*/, bool forceRestart) override {
        requested.push_back(state);
        forced.push_back(forceRestart);
    }

    // The cast is unchecked, so it holds only while the monster's AI is a RecordingAI, as
    // MakeMonster makes it.
    RecordingAI* recordingAI() const { return static_cast<RecordingAI*>(ai.Get()); }

    std::vector<Fsm::State> requested;
    std::vector<bool> forced;
};

// Gives a carrier a curse and a weight buff, each only while its flag is set.
class TreasurePerks : public UserSkillMan {
public:
    void OnConditionChanged(const CondiKey& /*key*/, uint64_t /*val*/) override {}
    // The flag is read at the moment of the call, so a test may change it between two pick-outs.
    // Null means that the carrier gets no buff.
    Buff::BuffBase* DoTrDamage(Monster* monster, Treasure* /*treasure*/) override {
        return curse ? Give(monster, Buff::Kind::DmgTr) : nullptr;
    }
    Buff::BuffBase* DoTrSlow(Monster* monster, Treasure* /*treasure*/) override {
        return weigh ? Give(monster, Buff::Kind::SlowTr) : nullptr;
    }
    void PlayEtcSfx(UserSkillKind kind) override { sounds.push_back(kind); }

    bool curse = false;
    bool weigh = false;
    std::vector<UserSkillKind> sounds;

private:
    static Buff::BuffBase* Give(Monster* monster, Buff::Kind kind) {
        // The buff lives as a component on the monster's own object and is also listed in its
        // container. The same pointer goes back to the caller, so removing the buff has to deal
        // with that list as well.
        auto* buff = monster->Owner()->AddComponent<Buff::BuffBase>();
        buff->kind = kind;
        monster->battle->buffCon()->buffs.emplace_back(buff);
        return buff;
    }
};

class TreasureWorld : public ::testing::Test {
protected:
    TreasureWorld() {
        TemplateRegistry::Register(harness.GetRuntime().TemplateStore(), "map", MapTemplates::List());
        Velmora::PoolingSystem::PoolMan::In()->Init();
        auto* pool = Velmora::PoolingSystem::PoolMan::In()->CreatePool<Treasure>(
            PoolFactory::POOL_OBJ_Treasure,
            [](const std::string& /*name*/, const Velmora::PoolingSystem::PoolParam& /*param*/) -> Treasure* {
                engine::Object* object = engine::Templates::Get().Instantiate(MapTemplates::TREASURE);
                return object != nullptr ? object->GetComponent<Treasure>() : nullptr;
            });
        // Two treasures wait idle from the start, so Idle() reads 1 after the first pick-out.
        pool->Preload(Treasure::TEMPLATE, {}, 2);

        engine::Object* scene = engine::Object::Create("stage");
        stage = scene->AddComponent<RecordingStage>();
        holders = scene->AddComponent<StageHolder>();
        holders->treasureHolder = engine::Object::Create("treasureHolder");
        stageMan = scene->AddComponent<StageMan>();
        stageMan->stage = stage;
        stageMan->holders = holders;
        perks = scene->AddComponent<TreasurePerks>();

        tile = engine::Object::Create("tile")->AddComponent<InGame::Tile>();
        // Coordinate and position are set separately and neither is derived from the other, so a
        // test can change the floor without moving the tile.
        tile->coord = Map::Coord(1, 3);
        tile->treasureHolder = engine::Object::Create("tileTreasureHolder", tile->Owner());
        // A local offset, so it survives the move of the tile on the next line: -4 and -2 put the
        // holder at y -6.
        tile->treasureHolder->Tf().SetLocalPosition(glm::vec3(0.0f, -2.0f, 0.0f));
        tile->Owner()->Tf().SetPosition(glm::vec3(-3.14f, -4.0f, 0.0f));
        spawner = scene->AddComponent<TreasureRoomSpawner>();
    }

    // A count of 0 still yields a room, only an empty one; null means that the spawner could not
    // build it.
    TreasureRoom* MakeRoom(int32_t count) { return spawner->GenerateTreasureRoom(tile, count); }

    MonsterDouble* MakeMonster(const std::string& name = "monster") {
        engine::Object* object = engine::Object::Create(name);
        object->SetTag("Monster");
        auto* collider = object->AddComponent<engine::BoxCollider>();
        collider->SetSize(glm::vec2(0.6f, 1.0f));
        engine::Object* anchor = engine::Object::Create("hudAnchor", object);
        anchor->Tf().SetLocalPosition(glm::vec3(0.0f, 1.5f, 0.0f));
        auto* battle = object->AddComponent<BuffedBattle>();
        battle->container = object->AddComponent<BuffContainer>();
        auto* monster = object->AddComponent<MonsterDouble>();
        monster->ai = object->AddComponent<RecordingAI>();
        monster->battle = battle;
        monster->SetHeadUpDisplayHolder(anchor);
        return monster;
    }

    // The collider the room and the treasure hear the monster by.
    static engine::Collider& ColliderOf(Monster* monster) {
        // Dereferenced without a check, so the monster needs a BoxCollider, which MakeMonster
        // adds.
        return *monster->GetComponent<engine::BoxCollider>();
    }

    // A missing pool and an empty queue both read as 0, so tests compare the value before and
    // after a step.
    size_t Idle() const {
        auto* pool =
            Velmora::PoolingSystem::PoolMan::In()->FindPool<Treasure>(PoolFactory::POOL_OBJ_Treasure);
        return pool != nullptr ? pool->QueueCount(Treasure::TEMPLATE) : 0;
    }
    // Matches by identity, so another treasure from the same template does not count.
    bool Registered(const Unit* unit) const {
        for (const auto& entry : stage->units) {
            if (entry.Get() == unit) return true;
        }
        return false;
    }

    engine::testing::Harness harness;
    RecordingStage* stage = nullptr;
    StageHolder* holders = nullptr;
    StageMan* stageMan = nullptr;
    TreasurePerks* perks = nullptr;
    InGame::Tile* tile = nullptr;
    TreasureRoomSpawner* spawner = nullptr;
};

}  // namespace treasuretest
