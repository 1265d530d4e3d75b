// The projectile tests' world: a headless harness stepping 1/16 s frames, the loaded tables with
// projectile rows of the tests' own, a "Bullet" pool made through the factory, and targets that
// record the hits they take.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/OutPoolMan.h"
#include "app/ResourceMan.h"
#include "app/Velmora/PoolingSystem/PoolMan.h"
#include "app/pools/PoolBindings.h"
#include "app/pools/PoolFactory.h"
#include "battle/traps/Bullet/Bullet.h"
#include "battle/traps/Bullet/BulletFactory.h"
#include "battle/traps/Bullet/BulletSkill.h"
#include "battle/world/GD/IDamagable.h"
#include "battle/world/StageHolder.h"
#include "battle/world/StageMan.h"
#include "battle/world/Unit.h"
#include "data/tables/Bullet.h"
#include "data/tables/TableMan.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/testing/Harness.h"
#include "support/GameWorld.h"

namespace bullettest {

constexpr int kMonsterLayer = 8;
constexpr int kOtherLayer = 9;

// A monster or trap as far as a projectile sees it: a unit that takes hits and can die.
class TargetDouble : public Unit, public GD::IDamagable {
public:
    bool IsActivating() const override { return IsActiveAndEnabled() && alive; }
    bool IsTargetable() const override { return IsActivating(); }
    bool IsFacingRight() const override { return true; }
    void Init(const std::string& /*unitId*/) override {}
    bool TakeDamage(GD::DamagableData record) override {
        hits.push_back(record);
        return false;
    }

    bool alive = true;
    std::vector<GD::DamagableData> hits;
};

// The base with its end steps counted and its kind hooks recorded.
class RecordingBullet : public BulletSkill {
public:
    void BurstFx() override {
        ++bursts;
        Bullet::BurstFx();
    }
    void HitSfx() override {
        ++hitSounds;
        Bullet::HitSfx();
    }
    void LinearLookAt(glm::vec3 endPoint) override { lookedAt.push_back(endPoint); }
    void OverrideMove() override { ++overrideMoves; }
    Unit* SearchTarget() override {
        if (nextTarget) data.target = nextTarget;
        return nextTarget.Get();
    }

    // The pool hands the same instance out again: each test shot starts its records anew.
    void Forget() {
        bursts = hitSounds = overrideMoves = 0;
        lookedAt.clear();
        nextTarget = nullptr;
    }

    int bursts = 0;
    int hitSounds = 0;
    int overrideMoves = 0;
    std::vector<glm::vec3> lookedAt;
    engine::Ref<Unit> nextTarget;  // what SearchTarget finds
};

// A shot that hits only its own live target and otherwise only sounds its hit, leaving the end
// of the flight to the lose-target rule (the rifle kind).
class OwnTargetBullet : public RecordingBullet {
public:
    void Hit(Unit* /*colUnit*/) override {
        if (isHitted) return;
        if (HasLiveTarget()) {
            Bullet::Hit(data.target.Get());
            return;
        }
        HitSfx();
    }
};

class BulletWorld : public gametest::GameWorld<gametest::ShippedTables> {
protected:
    static constexpr const char* kShot = "TestShot";
    static constexpr const char* kRifle = "TestRifleShot";
    static constexpr double kStep = 1.0 / 16.0;

    static engine::testing::HarnessOptions Options() {
        engine::testing::HarnessOptions options;
        options.step = kStep;
        return options;
    }

    BulletWorld() : GameWorld(Options()) {
        engine::Templates::Get().Register(std::string("Prefabs/Test/") + kShot,
                                          [](engine::Object& root) { Build<RecordingBullet>(root); });
        engine::Templates::Get().Register(std::string("Prefabs/Test/") + kRifle,
                                          [](engine::Object& root) { Build<OwnTargetBullet>(root); });
        ResourceMan::In()->LoadAllPrefabs("Prefabs");
        PoolBindings::Clear();
        EXPECT_TRUE(BulletFactory::Register());
        Velmora::PoolingSystem::PoolMan::In()->Init();
        PoolPlan plan;
        plan.key = PoolFactory::BULLET;
        plan.preloads.push_back({kShot, {}, 1});
        plan.preloads.push_back({kRifle, {}, 1});
        const PoolBindings::Binding* binding = PoolBindings::Find(PoolFactory::BULLET);
        EXPECT_NE(binding, nullptr);
        if (binding != nullptr) {
            EXPECT_TRUE(binding->fill(plan));
        }

        engine::Object* scene = engine::Object::Create("stage");
        holders = scene->AddComponent<StageHolder>();
        holders->bulletHolder = engine::Object::Create("bulletHolder");
        holders->fxHolder = engine::Object::Create("fxHolder");
        stageMan = scene->AddComponent<StageMan>();
        stageMan->holders = holders;
    }
    ~BulletWorld() override {
        OutPoolMan::In()->Clear();
    }

    template <class T>
    static void Build(engine::Object& root) {
        root.AddComponent<T>()->layerMask = engine::LayerMask::Of(kMonsterLayer);
        auto* trigger = root.AddComponent<engine::CircleCollider>();
        trigger->SetTrigger(true);
        trigger->SetRadius(0.1f);
    }

    // A projectile row of the tests' own: a slow straight shot that recycles when it disappears.
    static Tables::BulletData BaseRow(const std::string& moveType = "Linear") {
        Tables::BulletData row;
        row.prefabName = kShot;
        row.moveType = moveType;
        row.speed = 1.0f;
        row.disappear = BulletDisappear::Recycle;
        return row;
    }
    static void AddRow(const std::string& id, const Tables::BulletData& row) {
        const_cast<Tables::BulletDataSet&>(Tables::Bullet::Db()).data.Set(id, row);
    }

    // A target at pos whose body (the aim point) is 0.5 above it, on the monster layer.
    TargetDouble* MakeTarget(glm::vec3 pos, const std::string& name = "target", int layer = kMonsterLayer) {
        engine::Object* object = engine::Object::Create(name);
        object->SetLayer(layer);
        engine::Object* body = engine::Object::Create("body", object);
        body->Tf().SetLocalPosition(glm::vec3(0.0f, 0.5f, 0.0f));
        auto* box = object->AddComponent<engine::BoxCollider>();
        box->SetSize(glm::vec2(0.6f, 1.0f));
        auto* target = object->AddComponent<TargetDouble>();
        object->Tf().SetPosition(pos);
        return target;
    }
    static engine::Collider& ColliderOf(Unit* unit) { return *unit->GetComponent<engine::BoxCollider>(); }

    // Taken from the pool under the bullet holder, given the row id and fired.
    template <class T = RecordingBullet>
    T* Fire(const std::string& rowId, Unit* target, glm::vec3 start, glm::vec3 end = glm::vec3(0.0f),
            Bullet::Dir dir = Bullet::Dir::right, const char* prefab = kShot, float damage = 10.0f) {
        Bullet* taken = PoolFactory::GenerateBullet<>(prefab, holders->bulletHolder.Get());
        EXPECT_NE(taken, nullptr);
        if (taken == nullptr) return nullptr;
        auto* bullet = dynamic_cast<T*>(taken);
        EXPECT_NE(bullet, nullptr);
        if (bullet == nullptr) return nullptr;
        if (auto* recording = dynamic_cast<RecordingBullet*>(taken)) recording->Forget();
        bullet->Init(rowId);
        Bullet::BulletAffectData shot;
        shot.target = target;
        shot.attacker = attacker;
        shot.damage = damage;
        bullet->Activate(shot, start, end, dir);
        return bullet;
    }

    static size_t Idle(const char* prefab = kShot) {
        auto* pool = Velmora::PoolingSystem::PoolMan::In()->FindPool<Bullet>(PoolFactory::BULLET);
        return pool != nullptr ? pool->QueueCount(prefab) : 0;
    }

    StageHolder* holders = nullptr;
    StageMan* stageMan = nullptr;
    engine::Ref<Unit> attacker;
};

}  // namespace bullettest
