// The shooting trap tests' world: a headless harness on 1/16 s frames; the shipped tables with a few
// rows of the tests' own (a one-shot flower soldier, a rifle spider whose shot neither disappears
// with its target nor skips units it touches); the shooter templates in real "Trap" and "Bullet"
// pools; the real buff kinds; a playing stage that steps its units; and monsters with their stats
// and buffs that record their hits and state requests and die once their hit points are spent.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "app/OutPoolMan.h"
#include "app/ResourceMan.h"
#include "app/TableResourceSource.h"
#include "app/TemplateRegistry.h"
#include "app/Velmora/PoolingSystem/PoolMan.h"
#include "app/pools/PoolBindings.h"
#include "app/pools/PoolFactory.h"
#include "battle/traps/Bullet/Bullet.h"
#include "battle/traps/Bullet/BulletFactory.h"
#include "battle/traps/Shooter/ShooterTemplates.h"
#include "battle/traps/TargetChecker.h"
#include "battle/traps/Trap.h"
#include "battle/traps/TrapFactory.h"
#include "battle/world/BattleEntity.h"
#include "battle/world/Buff/BuffBase.h"
#include "battle/world/Buff/BuffKinds.h"
#include "battle/world/Fsm/State.h"
#include "battle/world/Monster.h"
#include "battle/world/MonsterBody.h"
#include "battle/world/MonsterBuffContainer.h"
#include "battle/world/StageBase.h"
#include "battle/world/StageHolder.h"
#include "battle/world/StageMan.h"
#include "data/rules/MonsterStat.h"
#include "data/tables/TableMan.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/io/Json.h"
#include "engine/io/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/testing/Harness.h"
#include "support/GameWorld.h"

namespace shootertest {

// Shipped cards and their trap rows (AtkSpd 0.8: a charge takes 1.25 s).
inline constexpr const char* kRifleCard = "c013";
inline constexpr const char* kRifleId = "t013";
inline constexpr const char* kBowCard = "c012";
inline constexpr const char* kBowId = "t012";
inline constexpr const char* kFlowerCard = "c004";
inline constexpr const char* kFlowerId = "t004";  // bursts of 3
// The tests' own rows, copies of the shipped ones.
inline constexpr const char* kFlowerOneId = "t004_zero";     // bulletOpt1 0
inline constexpr const char* kRifleKeepId = "t013_keep";     // fires kRifleKeepShot
inline constexpr const char* kRifleKeepShot = "rifle_keep";  // lose-target None, hits what it touches
inline constexpr const char* kMonsterRow = "m101";           // land, normal grade, weight 1

// The shipped tables with the rows above; reloaded for the life of the object.
class ShooterTables : public gametest::ScopedTables {
public:
    ShooterTables()
        : ScopedTables([](std::string_view path) -> engine::ResourceResult<std::string> {
            engine::ResourceResult<std::string> text = engine::Resources::LoadText(path);
            if (!text) return text;
            if (path == "Tables/Trap") {
                engine::Json trap = engine::Json::parse(*text);
                engine::Json flower = trap["data"][kFlowerId];
                engine::Json rifle = trap["data"][kRifleId];
                for (auto& [lv, row] : flower.items()) {
                    row["id"] = kFlowerOneId;
                    row["bulletOpt1"] = 0;
                }
                for (auto& [lv, row] : rifle.items()) {
                    row["id"] = kRifleKeepId;
                    row["bulletId"] = kRifleKeepShot;
                }
                trap["data"][kFlowerOneId] = flower;
                trap["data"][kRifleKeepId] = rifle;
                return trap.dump();
            }
            if (path == "Tables/Bullet") {
                engine::Json bullet = engine::Json::parse(*text);
                engine::Json keep = bullet["data"]["RifleSpiderBullet"];
                keep["projID"] = kRifleKeepShot;
                keep["loseTarget"] = 0;  // None
                keep["onTrigger"] = 1;   // Hit
                bullet["data"][kRifleKeepShot] = keep;
                return bullet.dump();
            }
            return text;
        }) {}
};

// The real buff classes for every kind while it lives; whatever was registered before comes back.
class RealBuffKinds {
public:
    static constexpr size_t kKinds = engine::EnumNames<Buff::Kind>().size();
    RealBuffKinds() {
        for (size_t i = 0; i < kKinds; ++i) {
            saved_[i] = Buff::BuffBase::GetFactory(static_cast<Buff::Kind>(i));
            Buff::BuffBase::UnregisterFactory(static_cast<Buff::Kind>(i));
        }
        Buff::RegisterKinds();
    }
    ~RealBuffKinds() {
        for (size_t i = 0; i < kKinds; ++i) {
            const auto kind = static_cast<Buff::Kind>(i);
            Buff::BuffBase::UnregisterFactory(kind);
            if (saved_[i]) Buff::BuffBase::RegisterFactory(kind, saved_[i]);
        }
    }
    RealBuffKinds(const RealBuffKinds&) = delete;
    RealBuffKinds& operator=(const RealBuffKinds&) = delete;

private:
    std::array<Buff::BuffBase::Creator, kKinds> saved_;
};

struct StateRequest {
    Fsm::State state = Fsm::State::None;
    Fsm::StateDataPtr data;
};

// A monster that stands still, spends hp on each hit and stops activating when it runs out, and
// records the hits and the state requests that reach it while it is activating.
class ShotMonster : public Monster {
public:
    bool alive = true;
    float hp = std::numeric_limits<float>::max();
    std::vector<GD::DamagableData> taken;
    std::vector<StateRequest> requests;

    bool IsActivating() const override { return alive && IsActiveAndEnabled(); }
    bool IsTargetable() const override { return IsActivating(); }
    bool IsFacingRight() const override { return false; }
    void Init(const std::string& unitId) override { id = unitId; }
    bool TakeDamage(GD::DamagableData record) override {
        hp -= record.damage;
        taken.push_back(std::move(record));
        if (hp <= 0.0f) alive = false;
        return !alive;
    }
    void ChangeState(Fsm::State state, Fsm::StateDataPtr data, bool /*forceRestart*/) override {
        if (IsActivating()) requests.push_back({state, std::move(data)});
    }
    size_t RequestsOf(Fsm::State state) const {
        size_t count = 0;
        for (const StateRequest& request : requests)
            count += request.state == state ? 1 : 0;
        return count;
    }
    // Only the buffs step; the monster does not move or fight.
    void Process() override {
        if (BattleEntity* entity = battle.Get())
            if (BuffContainer* buffs = entity->buffCon()) buffs->Process();
    }
    void Recycle() override {}
    void Fin() override {}
};

class ShooterStage : public StageBase {
public:
    UI::IUIHolder* OpenUI() override { return nullptr; }
    int32_t GetMonsterLv(const std::string& /*monsterId*/) override { return 1; }
    std::string GetWaveId() override { return {}; }
    void PickOutTreasure() override {}
};

class ShooterWorld : public gametest::GameWorld<ShooterTables> {
protected:
    static constexpr double kStep = 1.0 / 16.0;  // exact in binary, so timings add up without rounding

    ShooterWorld() : GameWorld(Options()) {
        TemplateRegistry::Register(engine::Templates::Get(), "battle-trap-shooter", ShooterTemplates::List());
        TableResourceSource::Install();  // the rows' skeletons and sprites, as the game wires them
        ResourceMan::In()->LoadAllPrefabs("Prefabs");
        PoolBindings::Clear();
        EXPECT_TRUE(BulletFactory::Register());
        auto* pools = Velmora::PoolingSystem::PoolMan::In();
        pools->Init();
        traps = pools->CreatePool<Trap>(PoolFactory::TRAP, &TrapFactory::Create);
        for (const char* prefab : {"RifleSpider", "HuntersBow", "FlowerSoldier"})
            traps->Preload(prefab, std::string(prefab), 1);
        PoolPlan plan;
        plan.key = PoolFactory::BULLET;
        for (const char* prefab : {"RifleSpiderBullet", "HuntersBowBullet", "FlowerSoldierBullet"})
            plan.preloads.push_back({prefab, {}, 4});
        if (const PoolBindings::Binding* binding = PoolBindings::Find(PoolFactory::BULLET))
            EXPECT_TRUE(binding->fill(plan));
        else
            ADD_FAILURE() << "no binding for the Bullet pool";

        engine::Object* scene = engine::Object::Create("stage");
        holders = scene->AddComponent<StageHolder>();
        holders->bulletHolder = engine::Object::Create("bulletHolder");
        holders->fxHolder = engine::Object::Create("fxHolder");
        stageMan = scene->AddComponent<StageMan>();
        stageMan->holders = holders;
        stage = scene->AddComponent<ShooterStage>();
        stageMan->stage = stage;
        stage->state = StageBase::State::Play;
    }
    // The monsters leave the zones while the tables the sensors read are still loaded.
    ~ShooterWorld() override {
        for (const engine::Ref<engine::Object>& monster : monsters_)
            engine::Object::Destroy(monster.Get());
        harness.StepFrames(1);
        OutPoolMan::In()->Clear();
    }

    // The kind's trap from the pool, activated at (x, 0) on `floor` (which sets the facing of
    // cards that flip on even floors) at the merge level, and stepped by the stage.
    template <class T>
    T* Place(const char* prefab, const char* cardId, const std::string& trapId, float x = 0.0f,
             int32_t mgLv = 1, int32_t floor = 1) {
        auto* trap = dynamic_cast<T*>(PoolFactory::GenerateTrap<Trap>(prefab, nullptr));
        EXPECT_NE(trap, nullptr) << prefab;
        if (trap == nullptr) return nullptr;
        trap->floor = floor;
        trap->Activate(TrapData::New(cardId, trapId, nullptr, 1, mgLv, nullptr), glm::vec3(x, 0.0f, 0.0f));
        stage->units.emplace_back(trap);
        return trap;
    }

    // A monster of the shipped row standing at (x, 0): a collider tagged "Monster", its body 0.5
    // up, its stats and a monster buff container.
    ShotMonster* MakeMonster(float x, float hp = std::numeric_limits<float>::max()) {
        engine::Object* root = engine::Object::Create("monster");
        root->SetTag(TargetChecker::MonsterTag);
        root->Tf().SetPosition(glm::vec3(x, 0.0f, 0.0f));
        engine::Object::Create("body", root)->Tf().SetLocalPosition(glm::vec3(0.0f, 0.5f, 0.0f));
        root->AddComponent<engine::BoxCollider>(glm::vec2(0.6f, 1.0f), glm::vec2(0.0f, 0.5f));
        monsters_.emplace_back(root);
        auto* monster = root->AddComponent<ShotMonster>();
        monster->id = kMonsterRow;
        monster->hp = hp;
        auto* entity = root->AddComponent<BattleEntity>();
        entity->stats = std::make_shared<MonsterStat>();
        entity->stats->CalcStat(MonsterBody::Of(root), kMonsterRow, 1, StageMode::None, std::nullopt, true);
        monster->battle = entity;
        auto* buffs = root->AddComponent<MonsterBuffContainer>();
        buffs->Init(monster);
        entity->buffContainer = buffs;
        stage->units.emplace_back(monster);
        return monster;
    }
    static void MoveTo(Monster* monster, float x) {
        monster->Owner()->Tf().SetPosition(glm::vec3(x, 0.0f, 0.0f));
    }

    // Every projectile now in flight (taken from the pool under the bullet holder), in order.
    template <class T = Bullet>
    std::vector<T*> Flying() const {
        std::vector<T*> flying;
        engine::Object* holder = holders->bulletHolder.Get();
        for (size_t i = 0; holder != nullptr && i < holder->ChildCount(); ++i) {
            auto* bullet = holder->Child(i)->GetComponent<T>();
            if (bullet != nullptr && !bullet->isRecycled()) flying.push_back(bullet);
        }
        return flying;
    }
    bool StepUntilState(const Trap& trap, TrapAI::State state, int frames = 200) {
        return harness.StepUntil(frames, [&] { return trap.ai->curState == state; });
    }

    static engine::testing::HarnessOptions Options() {
        engine::testing::HarnessOptions options;
        options.step = kStep;
        return options;
    }
    RealBuffKinds buffKinds;
    Velmora::PoolingSystem::Pool<Trap>* traps = nullptr;
    StageHolder* holders = nullptr;
    StageMan* stageMan = nullptr;
    ShooterStage* stage = nullptr;

private:
    std::vector<engine::Ref<engine::Object>> monsters_;
};

}  // namespace shootertest
