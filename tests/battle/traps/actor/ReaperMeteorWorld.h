// The reaper and meteor tests' world: a headless harness with 1/16 s frames, the shipped tables
// (user-skill damage balance 100/70/40 by grade), the reaper and meteor templates as the game
// registers them with their "Skill" and "Bullet" pools and the effects they show, a playing stage
// that announces deaths as the chapter stage does, a perk manager that hands damaged monsters to
// the reaper spawner and records the perks' extra sounds, and monsters with the real hit intake.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/GameFactory.h"
#include "app/OutPoolMan.h"
#include "app/ResourceMan.h"
#include "app/TemplateRegistry.h"
#include "app/Velmora/PoolingSystem/PoolMan.h"
#include "app/effects/ParticleFactory.h"
#include "app/effects/ParticleFx.h"
#include "app/pools/PoolBindings.h"
#include "app/pools/PoolFactory.h"
#include "battle/traps/Actor/MeteorBullet.h"
#include "battle/traps/Actor/MeteorSpawner.h"
#include "battle/traps/Actor/Reaper.h"
#include "battle/traps/Actor/ReaperMeteorTemplates.h"
#include "battle/traps/Actor/ReaperSpawner.h"
#include "battle/traps/Bullet/BulletFactory.h"
#include "battle/traps/Skill/SkillFactory.h"
#include "battle/world/BattleEntity.h"
#include "battle/world/MonsterBuffContainer.h"
#include "battle/world/StageHolder.h"
#include "battle/world/StageMan.h"
#include "battle/world/UserSkillMan.h"
#include "battle/world/combat/CombatWorld.h"
#include "battle/world/stage/PlainStage.h"
#include "data/rules/MonsterStat.h"
#include "data/tables/Constant.h"
#include "data/tables/Rules.h"
#include "data/tables/TableMan.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/particles/ParticleSystem.h"
#include "engine/testing/Harness.h"
#include "support/GameWorld.h"
#include "foundation/DevelopeCommon/Broadcaster.h"

namespace reapertest {

// Announces a monster's death on the bus, as the chapter stage's death hook does.
class DyingStage : public stagetest::PlainStage {
public:
    void OnUnitDie(Unit* unit) override {
        if (auto* monster = dynamic_cast<Monster*>(unit))
            DevelopeCommon::Broadcaster<Monster*>::SendEvent(Constant::Event::MonsterDie, monster,
                                                             DevelopeCommon::TypeOfMessage::dontRequireReceiver);
    }
};

// The battle rules' way into the perks: surviving monsters go to the reaper spawner; the extra
// sounds of the perks are recorded by kind (one per reaper blow, one per meteor aim).
class ReapPerks : public UserSkillMan {
public:
    engine::Ref<ReaperSpawner> reaper;
    std::vector<UserSkillKind> etcSfx;

    void OnConditionChanged(const CondiKey& /*key*/, uint64_t /*val*/) override {}
    Buff::BuffBase* DoTrDamage(Monster* /*monster*/, Treasure* /*treasure*/) override { return nullptr; }
    Buff::BuffBase* DoTrSlow(Monster* /*monster*/, Treasure* /*treasure*/) override { return nullptr; }
    void DoReaper(Monster* monster) override {
        if (ReaperSpawner* spawner = reaper.Get()) spawner->Reap(monster);
    }
    void PlayEtcSfx(UserSkillKind kind) override { etcSfx.push_back(kind); }
    size_t Count(UserSkillKind kind) const {
        return static_cast<size_t>(std::count(etcSfx.begin(), etcSfx.end(), kind));
    }
};

class ReaperMeteorWorld : public gametest::GameWorld<gametest::ShippedTables> {
protected:
    static constexpr double kStep = 1.0 / 16.0;  // exact in binary
    static constexpr float kGroundY = 6.0f;      // where the ground floor's monsters stand
    static constexpr const char* kMonster = "m101";  // a normal land monster of the shipped table
    static constexpr const char* kReaperPerk = "us_Reaper";
    static constexpr const char* kMeteorPerk = "us_Meteor";

    static engine::testing::HarnessOptions Options() {
        engine::testing::HarnessOptions options;
        options.step = kStep;
        return options;
    }

    ReaperMeteorWorld() : GameWorld(Options()) {
        const_cast<Tables::Rules::Data&>(Tables::Rules::Db().data).userSkillDmgPerMonsterGrades = {100, 70, 40};

        auto& templates = engine::Templates::Get();
        TemplateRegistry::Register(templates, "battle-actor-reaper-meteor", ReaperMeteorTemplates::List());
        for (const char* fx : kEffects)
            templates.Register(std::string("Prefabs/Fx/") + fx, [](engine::Object& root) {
                root.AddComponent<engine::ParticleSystem>();
                root.AddComponent<ParticleFx>();
            });
        ResourceMan::In()->LoadAllPrefabs("Prefabs");

        PoolBindings::Clear();
        EXPECT_TRUE(SkillFactory::Register());
        EXPECT_TRUE(BulletFactory::Register());
        auto* pools = Velmora::PoolingSystem::PoolMan::In();
        pools->Init();
        Fill(PoolFactory::SKILL, ReaperSpawner::kReaperTemplate, "Reaper", 1);
        Fill(PoolFactory::BULLET, MeteorSpawner::kBulletTemplate, MeteorSpawner::kBulletId, 2);
        auto* effects = pools->CreatePool<ParticleFx>(PoolFactory::PARTICLEFX, ParticleFactory::Create);
        for (const char* fx : kEffects)
            effects->Preload(fx, {}, 1);

        engine::Object* scene = engine::Object::Create("stage");
        holders = scene->AddComponent<StageHolder>();
        holders->skillHoler = engine::Object::Create("skillHolder", scene);
        holders->bulletHolder = engine::Object::Create("bulletHolder", scene);
        holders->fxHolder = engine::Object::Create("fxHolder", scene);
        stageMan = scene->AddComponent<StageMan>();
        stageMan->holders = holders;
        stage = scene->AddComponent<DyingStage>();
        stageMan->stage = stage;
        stage->state = StageBase::State::Play;
        perks = engine::Object::Create("UserSkillMan")->AddComponent<ReapPerks>();
    }
    ~ReaperMeteorWorld() override {
        OutPoolMan::In()->Clear();
    }

    static void Fill(const char* key, const char* prefab, const char* rowId, int count) {
        PoolPlan plan;
        plan.key = key;
        plan.preloads.push_back({prefab, std::string(rowId), count});
        if (const PoolBindings::Binding* binding = PoolBindings::Find(key))
            EXPECT_TRUE(binding->fill(plan));
        else
            ADD_FAILURE() << "no binding for the pool " << key;
    }

    // The spawners as the perk manager makes them: from their templates under the skill holder,
    // with the shipped perk rows.
    ReaperSpawner* MakeReaper(float conHp, float ratio) {
        auto* spawner = Make<ReaperSpawner>(ReaperSpawner::TEMPLATE);
        if (spawner == nullptr) return nullptr;
        spawner->Init(kReaperPerk);
        spawner->Activate();
        spawner->Set(conHp, ratio);
        perks->reaper = spawner;
        return spawner;
    }
    MeteorSpawner* MakeMeteor(float damage, float cdMin, float cdMax) {
        auto* spawner = Make<MeteorSpawner>(MeteorSpawner::TEMPLATE);
        if (spawner == nullptr) return nullptr;
        spawner->Init(kMeteorPerk);
        spawner->Set(damage, cdMin, cdMax);
        spawner->Activate();
        return spawner;
    }
    template <class T>
    T* Make(const char* templateName) {
        engine::Object* object = GameFactory::Create(templateName, holders->skillHoler.Get());
        T* unit = object != nullptr ? object->GetComponent<T>() : nullptr;
        EXPECT_NE(unit, nullptr) << templateName;
        if (unit != nullptr) stageMan->GenerateUnit(unit);
        return unit;
    }

    // An activated monster standing at x on the ground floor: a collider tagged "Monster" 1 unit
    // tall, its body 0.5 up and its head-up anchor 1.4 up, the real hit intake and state machine.
    combattest::CombatMonster* MakeMonster(float x, float maxHp) {
        engine::Object* root = engine::Object::Create(kMonster);
        root->SetTag("Monster");
        root->Tf().SetPosition(glm::vec3(x, kGroundY, 0.0f));
        engine::Object::Create("body", root)->Tf().SetLocalPosition(glm::vec3(0.0f, 0.5f, 0.0f));
        engine::Object::Create("headup", root)->Tf().SetLocalPosition(glm::vec3(0.0f, 1.4f, 0.0f));
        root->AddComponent<engine::BoxCollider>(glm::vec2(0.6f, 1.0f), glm::vec2(0.0f, 0.5f), true);
        auto* monster = root->AddComponent<combattest::CombatMonster>();
        auto* battle = root->AddComponent<BattleEntity>();
        battle->buffContainer = root->AddComponent<MonsterBuffContainer>();
        monster->battle = battle;
        monster->ai = root->AddComponent<combattest::CombatAI>();
        monster->Init(kMonster);
        monster->Activate();
        NewLife(*monster, maxHp);
        return monster;
    }
    // What the spawner of monsters gives every activation: a new stat block at full hit points.
    static void NewLife(Monster& monster, float maxHp) {
        auto stats = std::make_shared<MonsterStat>();
        (*stats)[STAT::MaxHp] = maxHp;
        (*stats)[STAT::Hp] = maxHp;
        (*stats)[STAT::Weight] = 1.0f;
        monster.battle->stats = stats;
    }
    static float Hp(const Monster& monster) { return (*monster.battle->stats)[STAT::Hp]; }
    static bool Alive(const Monster& monster) { return monster.battle->status.isLive; }
    // A plain hit of the traps: normal damage, no effect.
    static void Hit(Monster& monster, float damage) {
        monster.TakeDamage(GD::DamagableData::New(damage, nullptr, GD::FxType::none, GD::DmgType::normal,
                                                  GD::RangeType::melee, {}));
    }

    // The reapers and meteors now out of their pools.
    std::vector<Reaper*> Reapers() const { return Out<Reaper>(holders->skillHoler.Get()); }
    std::vector<MeteorBullet*> Meteors() const {
        std::vector<MeteorBullet*> flying;
        for (MeteorBullet* meteor : Out<MeteorBullet>(holders->bulletHolder.Get()))
            if (!meteor->isRecycled()) flying.push_back(meteor);
        return flying;
    }
    template <class T>
    static std::vector<T*> Out(engine::Object* holder) {
        std::vector<T*> found;
        for (size_t i = 0; holder != nullptr && i < holder->ChildCount(); ++i) {
            engine::Object* child = holder->Child(i);
            auto* unit = child->GetComponent<T>();
            if (unit != nullptr && child->ActiveInHierarchy()) found.push_back(unit);
        }
        return found;
    }

    static constexpr const char* kEffects[] = {ReaperSpawner::kHitFx, MeteorSpawner::kAimFx,
                                               "fx_bullet_meteor_burst"};

    StageHolder* holders = nullptr;
    StageMan* stageMan = nullptr;
    DyingStage* stage = nullptr;
    ReapPerks* perks = nullptr;
};

}  // namespace reapertest
