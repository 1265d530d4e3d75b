// The skill-effect tests' world: a headless harness stepping 1/16 s frames, the loaded tables with
// skill rows of the tests' own, a "Skill" pool made through the factory, an effect pool for the
// bomb's burst, the stage's holders, and damage receivers that record the hits they take.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/OutPoolMan.h"
#include "app/ResourceMan.h"
#include "app/Velmora/PoolingSystem/PoolMan.h"
#include "app/effects/ParticleFactory.h"
#include "app/effects/ParticleFx.h"
#include "app/pools/PoolBindings.h"
#include "app/pools/PoolFactory.h"
#include "app/sound/SoundMan.h"
#include "battle/traps/Skill/Bomb.h"
#include "battle/traps/Skill/Skill.h"
#include "battle/traps/Skill/SkillFactory.h"
#include "battle/world/GD/IDamagable.h"
#include "battle/world/StageHolder.h"
#include "battle/world/StageMan.h"
#include "battle/world/Unit.h"
#include "data/tables/Skill.h"
#include "data/tables/TableMan.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/render/particles/ParticleSystem.h"
#include "engine/testing/Harness.h"
#include "support/GameWorld.h"

namespace skilltest {

constexpr int kMonsterLayer = 8;
constexpr int kTrapLayer = 9;
constexpr int kOtherLayer = 10;

// Something a blast can land on: a unit that records its hits (a monster or a trap to the bomb).
class Receiver : public Unit, public GD::IDamagable {
public:
    bool IsActivating() const override { return IsActiveAndEnabled(); }
    bool IsFacingRight() const override { return true; }
    void Init(const std::string& /*unitId*/) override {}
    bool TakeDamage(GD::DamagableData record) override {
        hits.push_back(record);
        return false;
    }
    std::vector<GD::DamagableData> hits;
};

class SkillWorld : public gametest::GameWorld<gametest::ShippedTables> {
protected:
    static constexpr double kStep = 1.0 / 16.0;
    static constexpr const char* kPlain = "TestSkill";  // a plain skill template
    static constexpr const char* kLoopRow = "sk_test_loop";
    static constexpr const char* kSilentRow = "sk_test_silent";
    static constexpr const char* kBombRow = "sk_test_bomb";
    static constexpr const char* kLoopSound = "32501";  // a looping row of the game's Sound table
    static constexpr const char* kBurstFx = "fx_mon_bomb_burst";

    static engine::testing::HarnessOptions Options() {
        engine::testing::HarnessOptions options;
        options.step = kStep;
        return options;
    }

    SkillWorld() : GameWorld(Options()) {
        AddRow(kLoopRow, kPlain, kLoopSound, "");
        AddRow(kSilentRow, kPlain, "", "");
        AddRow(kBombRow, "Bomb", "", kBurstFx);

        auto& templates = engine::Templates::Get();
        for (const TemplateRegistry::Entry& entry : SkillFactory::Templates())
            templates.Register(entry.name, entry.builder);
        const TemplateRegistry::Entry plain = SkillFactory::Template(kPlain, nullptr);
        templates.Register(plain.name, plain.builder);
        templates.Register(std::string("Prefabs/Fx/") + kBurstFx, [](engine::Object& root) {
            root.AddComponent<engine::ParticleSystem>();
            root.AddComponent<ParticleFx>();
        });
        ResourceMan::In()->LoadAllPrefabs("Prefabs");

        PoolBindings::Clear();
        EXPECT_TRUE(SkillFactory::Register());
        auto* pools = Velmora::PoolingSystem::PoolMan::In();
        pools->Init();
        PoolPlan plan;
        plan.key = PoolFactory::SKILL;
        plan.preloads.push_back({kPlain, std::string(kLoopRow), 2});
        plan.preloads.push_back({"Bomb", std::string(kBombRow), 1});
        const PoolBindings::Binding* binding = PoolBindings::Find(PoolFactory::SKILL);
        EXPECT_NE(binding, nullptr);
        if (binding != nullptr) {
            EXPECT_TRUE(binding->fill(plan));
        }
        pools->CreatePool<ParticleFx>(PoolFactory::PARTICLEFX, ParticleFactory::Create)->Preload(kBurstFx, {}, 1);

        engine::Object* scene = engine::Object::Create("stage");
        holders = scene->AddComponent<StageHolder>();
        holders->skillHoler = engine::Object::Create("skillHolder");
        holders->fxHolder = engine::Object::Create("fxHolder");
        stageMan = scene->AddComponent<StageMan>();
        stageMan->holders = holders;
    }
    ~SkillWorld() override {
        OutPoolMan::In()->Clear();
    }

    static void AddRow(const std::string& id, const std::string& prefab, const std::string& loopSfx,
                       const std::string& burstFx) {
        Tables::SkillData row;
        row.id = id;
        row.prefabName = prefab;
        row.loopSfx = loopSfx;
        row.burstFx = burstFx;
        const_cast<Tables::SkillDataSet&>(Tables::Skill::Db()).data.Set(id, row);
    }

    // The caster's order: taken from the pool under the skill holder, given the record, activated.
    template <class T = Skill>
    T* Cast(const Skill::Data& record, glm::vec3 at, const char* prefab = kPlain) {
        Skill* taken = PoolFactory::GenerateSkill<>(prefab, holders->skillHoler.Get());
        EXPECT_NE(taken, nullptr);
        auto* skill = dynamic_cast<T*>(taken);
        EXPECT_NE(skill, nullptr);
        if (skill == nullptr) return nullptr;
        skill->Init(record);
        skill->Activate(at);
        return skill;
    }

    static size_t Idle(const char* prefab = kPlain) {
        auto* pool = Velmora::PoolingSystem::PoolMan::In()->FindPool<Skill>(PoolFactory::SKILL);
        return pool != nullptr ? pool->QueueCount(prefab) : 0;
    }
    static int32_t Loops() { return SoundMan::In()->PlayingCount(kLoopSound); }

    // A receiver at `at` on its layer with a box of the size (a trigger when asked).
    Receiver* MakeReceiver(const std::string& name, glm::vec2 at, int layer = kMonsterLayer,
                           bool trigger = false, glm::vec2 size = glm::vec2(0.4f)) {
        engine::Object* object = engine::Object::Create(name);
        object->SetLayer(layer);
        object->Tf().SetPosition(glm::vec3(at, 0.0f));
        object->AddComponent<engine::BoxCollider>(size, glm::vec2(0.0f), trigger);
        return object->AddComponent<Receiver>();
    }

    StageHolder* holders = nullptr;
    StageMan* stageMan = nullptr;
};

}  // namespace skilltest
