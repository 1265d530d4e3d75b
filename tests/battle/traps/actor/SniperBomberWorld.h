// The sniper and bomber tests' world: a headless harness with 1/16 s frames; the fixture tables
// with a bomb row of the tests' own; the sniper, bomber and bomb templates as the game registers
// them; a "Bullet" pool; a playing stage with its holders, a floor finder and a delayed-call
// manager; a bomber skeleton with known timings; and monsters that record the hits they take.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "app/GameFactory.h"
#include "app/OutPoolMan.h"
#include "app/ResourceMan.h"
#include "app/TemplateRegistry.h"
#include "app/Velmora/PoolingSystem/PoolMan.h"
#include "app/pools/PoolBindings.h"
#include "app/pools/PoolFactory.h"
#include "battle/traps/Actor/BomberMan.h"
#include "battle/traps/Actor/BomberManBullet.h"
#include "battle/traps/Actor/Sniper.h"
#include "battle/traps/Actor/SniperBomberTemplates.h"
#include "battle/traps/Bullet/BulletFactory.h"
#include "battle/traps/core/TrapTestWorld.h"
#include "battle/world/Map/FloorFinder.h"
#include "battle/world/Monster.h"
#include "battle/world/StageHolder.h"
#include "battle/world/StageMan.h"
#include "battle/world/stage/PlainStage.h"
#include "data/tables/TableMan.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/io/Json.h"
#include "engine/io/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/testing/Harness.h"
#include "foundation/DelayCallbackManager.h"
#include "support/GameWorld.h"

namespace actortest {

// summon 0.5 s; idle loops 1 s; attack 0.5 s throwing at 0.25 s.
constexpr double kAttackSeconds = 0.5;
constexpr const char* kBomberSkeleton = R"({
  "bones": [{"name": "root"}],
  "animations": {
    "summon": {"duration": 0.5},
    "idle": {"duration": 1.0},
    "attack": {"duration": 0.5, "events": [{"time": 0.125, "name": "attack_sfx_01"},
                                           {"time": 0.25, "name": "attack_hit_01"}]}
  }
})";

// An arc at speed 2: every bomb lands 0.5 s after the throw.
inline std::map<std::string, std::string> TableTexts() {
    engine::Json bullet = traptest::ReadFixture("Bullet");
    bullet["data"][BomberMan::kBulletRow] = {{"projID", BomberMan::kBulletRow},
                                             {"prefabName", BomberMan::kBulletTemplate},
                                             {"moveType", "Arc"},
                                             {"speed", 2.0f},
                                             {"curveHeight", 1.0f},
                                             {"muzzleFx", ""},
                                             {"bodyFx", ""},
                                             {"burstFx", ""},
                                             {"loseTarget", 0},
                                             {"onTrigger", 0},
                                             {"limitDistance", 0},
                                             {"limitOver", 0},
                                             {"disappear", 1},
                                             {"skillId", ""},
                                             {"sfxFire", ""},
                                             {"hitSfx", ""}};
    return {{"Tables/Bullet", bullet.dump()}};
}

// The tables for the life of the object: the texts above, else the fixture's, else the shipped ones.
class ActorTables : public gametest::ScopedTables {
public:
    ActorTables() : ScopedTables(TableTexts(), traptest::FixtureTables().parent_path()) {}
};

// A hit and the game time it landed at.
struct Taken {
    GD::DamagableData record;
    double at = 0.0;
};

// A monster that stands still and takes every hit without dying (the test kills it by hand).
class TargetMonster : public Monster {
public:
    bool alive = true;
    std::vector<Taken> taken;

    bool IsActivating() const override { return alive && IsActiveAndEnabled(); }
    bool IsTargetable() const override { return IsActivating(); }
    bool TakeDamage(GD::DamagableData record) override {
        taken.push_back({std::move(record), engine::Time::Elapsed()});
        return false;
    }
    void Process() override {}
    void Recycle() override {}
    void Fin() override {}
};

class ActorWorld : public gametest::GameWorld<ActorTables> {
protected:
    static constexpr double kStep = 1.0 / 16.0;  // exact in binary, so timings add up without rounding
    // Floor heights: the ground from 0, then a basement every 4 units down.
    static constexpr float kFloorY[4] = {0.0f, -4.0f, -8.0f, -12.0f};

    static engine::testing::HarnessOptions Options() {
        engine::testing::HarnessOptions options;
        options.step = kStep;
        return options;
    }

    ActorWorld() : GameWorld(Options()) {
        const std::filesystem::path root = harness.DataDir() / "assets";
        std::filesystem::create_directories(root / BomberMan::kSkeletonPath);
        std::ofstream(root / BomberMan::kSkeletonPath / "actor_bomberman.json") << kBomberSkeleton;
        std::filesystem::copy_file(
            engine::testing::FixturesDir() / "data" / "base" / "GameConfig.json",
            root / "GameConfig.json");
        engine::Resources::SetRootOverride(root);

        TemplateRegistry::Register(engine::Templates::Get(), "battle-actor", SniperBomberTemplates::List());
        ResourceMan::In()->LoadAllPrefabs("Prefabs");
        PoolBindings::Clear();
        EXPECT_TRUE(BulletFactory::Register());
        Velmora::PoolingSystem::PoolMan::In()->Init();
        PoolPlan plan;
        plan.key = PoolFactory::BULLET;
        plan.preloads.push_back({BomberMan::kBulletTemplate, {}, 4});
        if (const PoolBindings::Binding* binding = PoolBindings::Find(PoolFactory::BULLET))
            EXPECT_TRUE(binding->fill(plan));
        else
            ADD_FAILURE() << "no binding for the Bullet pool";

        engine::Object::Create("Delays")->AddComponent<DelayCallbackManager>();
        engine::Object* scene = engine::Object::Create("stage");
        holders = scene->AddComponent<StageHolder>();
        holders->bulletHolder = engine::Object::Create("bulletHolder");
        holders->fxHolder = engine::Object::Create("fxHolder");
        holders->skillHoler = engine::Object::Create("skillHolder");
        stageMan = scene->AddComponent<StageMan>();
        stageMan->holders = holders;
        auto* floors = engine::Object::Create("floors")->AddComponent<FloorFinder>();
        engine::Ref<engine::Object>* markers[4] = {&floors->ground, &floors->b1, &floors->b2, &floors->b3};
        for (int i = 0; i < 4; ++i) {
            *markers[i] = engine::Object::Create("marker", floors->Owner());
            (*markers[i])->Tf().SetPosition(glm::vec3(0.0f, kFloorY[i], 0.0f));
        }
        stageMan->floorFinder = floors;
        stage = scene->AddComponent<stagetest::PlainStage>();
        stageMan->stage = stage;
        stage->state = StageBase::State::Play;
    }
    ~ActorWorld() override {
        OutPoolMan::In()->Clear();
        engine::Resources::SetRootOverride(std::nullopt);
    }

    // Made from its template under holder the way the perk manager does it, then registered.
    template <class T>
    T* MakeActor(const char* templateName, engine::Object* holder) {
        engine::Object* object = GameFactory::Create(templateName, holder);
        T* actor = object != nullptr ? object->GetComponent<T>() : nullptr;
        EXPECT_NE(actor, nullptr) << templateName;
        return actor;
    }

    Sniper* MakeSniper(float damage, float coolDown) {
        auto* sniper = MakeActor<Sniper>(Sniper::TEMPLATE, holders->skillHoler.Get());
        if (sniper == nullptr) return nullptr;
        sniper->Init("us_Sniper");
        sniper->Activate(glm::vec3(0.0f));
        stageMan->GenerateUnit(sniper);
        sniper->Set(damage, coolDown);
        return sniper;
    }

    // A bomber in a treasure room's holder at x on the floor.
    BomberMan* MakeBomber(int32_t onFloor, float x, float damage, float range) {
        engine::Object* holder = engine::Object::Create("bomberManHolder");
        holder->Tf().SetPosition(glm::vec3(x, kFloorY[onFloor] + 1.0f, 0.0f));
        auto* bomber = MakeActor<BomberMan>(BomberMan::TEMPLATE, holder);
        if (bomber == nullptr) return nullptr;
        bomber->Init("us_BomberMan");
        bomber->Activate(glm::vec3(0.0f));
        stageMan->GenerateUnit(bomber);
        bomber->Set(damage, range);
        return bomber;
    }
    // Steps until the summon has played out.
    void Summoned(const BomberMan& bomber) {
        ASSERT_TRUE(harness.StepUntil(48, [&] { return bomber.state() == BomberMan::State::idle; }));
    }

    // A monster standing at (x, floor): body 0.5 up, head 1 up. A small body collider (radius
    // 0.05 at the body) lets a blast's reach be measured to the body point.
    TargetMonster* MakeMonster(float x, int32_t onFloor = 1, bool smallBody = false) {
        engine::Object* object = engine::Object::Create("monster");
        object->SetTag("Monster");
        object->Tf().SetPosition(glm::vec3(x, kFloorY[onFloor], 0.0f));
        engine::Object::Create("body", object)->Tf().SetLocalPosition(glm::vec3(0.0f, 0.5f, 0.0f));
        engine::Object::Create("head", object)->Tf().SetLocalPosition(glm::vec3(0.0f, 1.0f, 0.0f));
        if (smallBody)
            object->AddComponent<engine::CircleCollider>(0.05f, glm::vec2(0.0f, 0.5f));
        else
            object->AddComponent<engine::BoxCollider>(glm::vec2(0.6f, 1.0f), glm::vec2(0.0f, 0.5f));
        auto* monster = object->AddComponent<TargetMonster>();
        monster->floor = onFloor;
        stage->units.emplace_back(monster);
        return monster;
    }

    // Every bomb now in flight (taken from the pool under the bullet holder), in order.
    std::vector<BomberManBullet*> Flying() const {
        std::vector<BomberManBullet*> flying;
        engine::Object* holder = holders->bulletHolder.Get();
        for (size_t i = 0; holder != nullptr && i < holder->ChildCount(); ++i) {
            auto* bomb = holder->Child(i)->GetComponent<BomberManBullet>();
            if (bomb != nullptr && !bomb->isRecycled()) flying.push_back(bomb);
        }
        return flying;
    }

    static size_t PendingCalls() { return DelayCallbackManager::Inst()->PendingCount(); }

    StageHolder* holders = nullptr;
    StageMan* stageMan = nullptr;
    stagetest::PlainStage* stage = nullptr;
};

}  // namespace actortest
