// The merge-shot tests' world: a headless harness with 1/64 s frames, the shipped tables with a
// quiet "MergeShotBullet" row (no effect, no sound, straight at 15 units per second), the
// container and shot templates as the game registers them, the "Bullet" pool and a one-container
// pool (so a second merge reuses the first one's container), a playing stage whose finder sees
// the test monsters, and traps that only need to be recycled.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/OutPoolMan.h"
#include "app/ResourceMan.h"
#include "app/TemplateRegistry.h"
#include "app/Velmora/PoolingSystem/PoolMan.h"
#include "app/pools/PoolBindings.h"
#include "app/pools/PoolFactory.h"
#include "battle/traps/Bullet/BulletFactory.h"
#include "battle/traps/MergeShot/MergeShotBullet.h"
#include "battle/traps/MergeShot/MergeShotOrbitContainer.h"
#include "battle/traps/MergeShot/MergeShotTemplates.h"
#include "battle/traps/Trap.h"
#include "battle/world/GD/IDamagable.h"
#include "battle/world/Logic_Stage.h"
#include "battle/world/StageBase.h"
#include "battle/world/StageHolder.h"
#include "battle/world/StageMan.h"
#include "battle/world/Unit.h"
#include "battle/world/stage/PlainStage.h"
#include "data/tables/Bullet.h"
#include "data/tables/TableMan.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/testing/Harness.h"
#include "support/GameWorld.h"

namespace mergeshottest {

// A monster as the shots see it: found by the finder while alive, recording the hits it takes.
class ShotMonster : public Unit, public GD::IDamagable {
public:
    ShotMonster() { kind = Kind::monster; }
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

// A trap whose recycling runs the real listeners and nothing of a pool.
class SoldTrap : public Trap {
public:
    void ReturnToPool() override {}
};

class MergeShotWorld : public gametest::GameWorld<gametest::ShippedTables> {
protected:
    static constexpr double kStep = 1.0 / 64.0;  // exact in binary, so timings add up
    static constexpr float kDamage = 10.0f;

    static engine::testing::HarnessOptions Options() {
        engine::testing::HarnessOptions options;
        options.step = kStep;
        return options;
    }

    MergeShotWorld() : GameWorld(Options()) {
        Tables::BulletData row = *Tables::Bullet::Get(MergeShotBullet::BULLET_ID);
        row.burstFx.clear();
        row.sfxFire.clear();
        row.hitSfx.clear();
        row.moveType = "Linear";
        row.speed = 2.5f;  // x 6 for straight moves: 15 units per second
        const_cast<Tables::BulletDataSet&>(Tables::Bullet::Db()).data.Set(MergeShotBullet::BULLET_ID, row);

        TemplateRegistry::Register(engine::Templates::Get(), "battle-merge-shot", MergeShotTemplates::List());
        ResourceMan::In()->LoadAllPrefabs("Prefabs");
        PoolBindings::Clear();
        EXPECT_TRUE(BulletFactory::Register());
        EXPECT_TRUE(MergeShotTemplates::BindPools());
        Velmora::PoolingSystem::PoolMan::In()->Init();
        Fill(PoolFactory::BULLET, MergeShotBullet::BULLET_ID, 4);
        Fill(PoolFactory::POOL_OBJ_MergeShotContainer, MergeShotOrbitContainer::TEMPLATE, 1);

        engine::Object* scene = engine::Object::Create("stage");
        holders = scene->AddComponent<StageHolder>();
        holders->bulletHolder = engine::Object::Create("bulletHolder");
        holders->fxHolder = engine::Object::Create("fxHolder");
        stageMan = scene->AddComponent<StageMan>();
        stageMan->holders = holders;
        stage = scene->AddComponent<stagetest::PlainStage>();
        stageMan->stage = stage;
        stage->state = StageBase::State::Play;
        Logic_Stage::In()->curTrap = nullptr;  // a sold trap leaves the touch selection alone
    }
    ~MergeShotWorld() override {
        OutPoolMan::In()->Clear();
    }

    static void Fill(const char* key, const char* templateName, int count) {
        PoolPlan plan;
        plan.key = key;
        plan.preloads.push_back({templateName, {}, count});
        const PoolBindings::Binding* binding = PoolBindings::Find(key);
        ASSERT_NE(binding, nullptr) << key;
        EXPECT_TRUE(binding->fill(plan)) << key;
    }

    ShotMonster* MakeMonster(float x, float y = 0.0f) {
        engine::Object* object = engine::Object::Create("monster");
        object->Tf().SetPosition(glm::vec3(x, y, 0.0f));
        auto* monster = object->AddComponent<ShotMonster>();
        stage->units.emplace_back(monster);
        return monster;
    }

    SoldTrap* MakeTrap() { return engine::Object::Create("trap")->AddComponent<SoldTrap>(); }

    // What the perk manager does on a merge: a container from its pool under the bullet holder,
    // activated at the trap's body and listening to the trap.
    MergeShotOrbitContainer* Merge(Trap* trap, glm::vec3 body, int32_t count, float damage = kDamage) {
        auto* container = PoolFactory::GenerateOrbitContainer<MergeShotOrbitContainer>(
            MergeShotOrbitContainer::TEMPLATE, holders->bulletHolder.Get());
        EXPECT_NE(container, nullptr);
        if (container == nullptr) return nullptr;
        container->Activate(body, MergeShotOrbitContainer::Data{body, count, damage});
        if (trap != nullptr) container->ListenTrap(trap);
        return container;
    }

    static std::vector<MergeShotBullet*> Shots(const MergeShotOrbitContainer& container) {
        std::vector<MergeShotBullet*> shots;
        for (const engine::Ref<MergeShotBullet>& shot : container.bullets)
            shots.push_back(shot.Get());
        return shots;
    }
    static size_t Circling(const MergeShotOrbitContainer& container) {
        size_t circling = 0;
        for (MergeShotBullet* shot : Shots(container))
            if (shot != nullptr && !shot->isRecycled() && shot->state == MergeShotBullet::State::idle)
                ++circling;
        return circling;
    }
    static size_t InPool(const char* key, const char* templateName) {
        auto* pools = Velmora::PoolingSystem::PoolMan::In();
        if (std::string(key) == PoolFactory::BULLET) {
            auto* pool = pools->FindPool<Bullet>(key);
            return pool != nullptr ? pool->QueueCount(templateName) : 0;
        }
        auto* pool = pools->FindPool<MergeShotOrbitContainer>(key);
        return pool != nullptr ? pool->QueueCount(templateName) : 0;
    }
    static size_t ShotsInPool() { return InPool(PoolFactory::BULLET, MergeShotBullet::BULLET_ID); }
    static size_t ContainersInPool() {
        return InPool(PoolFactory::POOL_OBJ_MergeShotContainer, MergeShotOrbitContainer::TEMPLATE);
    }

    void StepSeconds(double seconds) { harness.StepFrames(static_cast<int>(seconds / kStep + 0.5)); }

    StageHolder* holders = nullptr;
    StageMan* stageMan = nullptr;
    stagetest::PlainStage* stage = nullptr;
};

}  // namespace mergeshottest
