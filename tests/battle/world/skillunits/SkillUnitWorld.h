// The skill unit tests' world: the shipped tables, a stage with its holders and per-monster
// levels, the skill unit and projectile templates registered and pooled ("Skill", "Bullet") the
// way the game pools them, a "Monster" pool of monsters with the real battle entity whose state
// requests are recorded, and traps that record their hits and buffs and can die of a hit.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/OutPoolMan.h"
#include "app/TemplateRegistry.h"
#include "app/Velmora/PoolingSystem/PoolMan.h"
#include "app/pools/PoolFactory.h"
#include "battle/hud/IUIHolder.h"
#include "battle/traps/Bullet/Bullet.h"
#include "battle/traps/Skill/Skill.h"
#include "battle/traps/Trap.h"
#include "battle/world/BattleEntity.h"
#include "battle/world/Buff/Data.h"
#include "battle/world/GD/IBuffable.h"
#include "battle/world/Monster.h"
#include "battle/world/SkillUnit/SkillUnitTemplates.h"
#include "battle/world/StageBase.h"
#include "battle/world/StageHolder.h"
#include "battle/world/StageMan.h"
#include "data/rules/MonsterStat.h"
#include "data/tables/TableMan.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/testing/Harness.h"
#include "support/GameWorld.h"
#include "foundation/STAT.h"

namespace skillunittest {

class SkillStage : public StageBase {
public:
    std::map<std::string, int32_t> levels;  // by monster id; 1 for the others
    UI::IUIHolder* OpenUI() override { return nullptr; }
    int32_t GetMonsterLv(const std::string& monsterId) override {
        auto it = levels.find(monsterId);
        return it != levels.end() ? it->second : 1;
    }
    std::string GetWaveId() override { return {}; }
    void PickOutTreasure() override {}
};

struct StateRequest {
    Fsm::State state = Fsm::State::None;
    Fsm::StateDataPtr data;
};

// A monster with the real battle entity whose state requests are recorded instead of run.
class SkillMonster : public Monster {
public:
    std::vector<StateRequest> requests;
    bool facingRight = true;
    void ChangeState(Fsm::State state, Fsm::StateDataPtr data, bool /*forceRestart*/) override {
        if (IsActivating()) requests.push_back({state, std::move(data)});
    }
    bool IsFacingRight() const override { return facingRight; }
    void Recycle() override {}
};

// Takes buffs for a unit and records them.
class BuffRecorder : public engine::Component, public GD::IBuffable {
public:
    std::vector<Buff::Data> taken;
    Buff::BuffBase* TakeBuff(Buff::Data data) override {
        taken.push_back(data);
        return nullptr;
    }
};

// A trap that records its hits; with diesOfHit the first hit destroys it.
class HitTrap : public Trap {
public:
    std::vector<GD::DamagableData> hits;
    bool alive = true;
    bool diesOfHit = false;
    bool IsActivating() const override { return IsActiveAndEnabled() && alive; }
    bool IsFacingRight() const override { return true; }
    void Init(const std::string& /*unitId*/) override {}
    void Merge() override {}
    void ToggleMergeArrow(bool /*isOn*/) override {}
    void Recycle() override {}
    bool TakeDamage(GD::DamagableData data) override {
        hits.push_back(data);
        if (diesOfHit) alive = false;
        return !alive;
    }
};

class SkillUnitWorld : public gametest::GameWorld<gametest::ShippedTables> {
protected:
    static constexpr double kStep = 1.0 / 16.0;  // seconds a frame: the 0.25 s zone steps are 4 frames

    static engine::testing::HarnessOptions Options() {
        engine::testing::HarnessOptions options;
        options.step = kStep;
        return options;
    }

    SkillUnitWorld() : GameWorld(Options()) {
        TemplateRegistry::Register(harness.GetRuntime().TemplateStore(), "skill-units",
                                   SkillUnitTemplates::List());

        engine::Object* scene = engine::Object::Create("StageMan");
        stageMan = scene->AddComponent<StageMan>();
        stage = scene->AddComponent<SkillStage>();
        stageMan->stage = stage;
        holders = scene->AddComponent<StageHolder>();
        holders->monsterHolder = engine::Object::Create("monsterHolder");
        holders->skillHoler = engine::Object::Create("skillHolder");
        holders->bulletHolder = engine::Object::Create("bulletHolder");
        holders->fxHolder = engine::Object::Create("fxHolder");
        stageMan->holders = holders;

        using Velmora::PoolingSystem::PoolMan;
        using Velmora::PoolingSystem::PoolParam;
        PoolMan::In()->Init();
        PoolMan::In()->CreatePool<Skill>(
            PoolFactory::SKILL, [](const std::string& name, const PoolParam&) -> Skill* {
                engine::Object* object = engine::Templates::Get().Instantiate("Prefabs/Battle/Skill/" + name);
                return object != nullptr ? object->GetComponent<Skill>() : nullptr;
            });
        PoolMan::In()->CreatePool<Bullet>(
            PoolFactory::BULLET, [](const std::string& name, const PoolParam&) -> Bullet* {
                engine::Object* object =
                    engine::Templates::Get().Instantiate("Prefabs/Battle/Bullet/" + name);
                return object != nullptr ? object->GetComponent<Bullet>() : nullptr;
            });
        PoolMan::In()->CreatePool<Monster>(PoolFactory::MONSTER,
                                           [this](const std::string& name, const PoolParam&) -> Monster* {
                                               SkillMonster* monster = NewMonster(name);
                                               monster->Init("");
                                               return monster;
                                           });
        for (const char* skill : {"Summon", "SelfHeal", "LowestHeal", "StunHit", "QueenBurst"})
            Preload<Skill>(PoolFactory::SKILL, skill);
        for (const char* shot : {"GoblinEngineerBulletSkill", "QueenBombWormBullet", "StoneWormBullet"})
            Preload<Bullet>(PoolFactory::BULLET, shot);
        Preload<Monster>(PoolFactory::MONSTER, "MonsterLand");
    }
    ~SkillUnitWorld() override {
        OutPoolMan::In()->Clear();
        Velmora::PoolingSystem::PoolMan::In()->DestroyAll();
    }

    SkillMonster* NewMonster(const std::string& name) {
        engine::Object* root = engine::Object::Create(name);
        auto* monster = root->AddComponent<SkillMonster>();
        auto* battle = root->AddComponent<BattleEntity>();
        monster->battle = battle;
        return monster;
    }

    // An activated monster of the design row at pos, registered with the stage.
    SkillMonster* MakeMonster(const std::string& rowId, glm::vec3 pos, float hp = 100.0f,
                              float maxHp = 100.0f, float atk = 10.0f) {
        SkillMonster* monster = NewMonster("Monster_" + rowId);
        auto stats = std::make_shared<MonsterStat>();
        stats->stats.Set(STAT::MaxHp, maxHp);
        stats->stats.Set(STAT::Hp, hp);
        stats->stats.Set(STAT::Atk, atk);
        monster->battle->stats = stats;
        monster->Init(rowId);
        monster->Activate();
        monster->SetPosition(pos);
        stage->GenerateUnit(monster);
        return monster;
    }
    static float Hp(const Monster& monster) { return monster.battle->stats->stats.Get(STAT::Hp); }

    // A standing trap at pos with a 0.6 x 1 body on the layer, taking buffs through a recorder.
    HitTrap* MakeTrap(glm::vec3 pos, int layer, const std::string& name = "trap") {
        engine::Object* object = engine::Object::Create(name);
        object->SetLayer(layer);
        auto* box = object->AddComponent<engine::BoxCollider>();
        box->SetSize(glm::vec2(0.6f, 1.0f));
        box->SetOffset(glm::vec2(0.0f, 0.5f));
        auto* trap = object->AddComponent<HitTrap>();
        buffs[trap] = object->AddComponent<BuffRecorder>();
        object->Tf().SetPosition(pos);
        return trap;
    }

    // A skill unit of the template from the "Skill" pool, given the record and activated at pos.
    template <class T>
    T* Cast(const std::string& prefab, const Skill::Data& record, glm::vec3 pos) {
        T* skill = dynamic_cast<T*>(PoolFactory::GenerateSkill<>(prefab, holders->skillHoler.Get()));
        EXPECT_NE(skill, nullptr) << prefab;
        if (skill == nullptr) return nullptr;
        skill->Init(record);
        skill->Activate(pos);
        return skill;
    }
    static Skill::Data Record(const std::string& skillId, Unit* owner, int32_t optInt, float opt1 = 0.0f) {
        Skill::Data record = Skill::Data::New(skillId);
        record.Set(owner, nullptr);
        record.Set(std::string(), optInt);
        record.Set(opt1, 0.0f);
        return record;
    }
    // One idle instance of the template in the key's pool.
    template <class T>
    static void Preload(const char* key, const std::string& prefab) {
        auto* pool = Velmora::PoolingSystem::PoolMan::In()->FindPool<T>(key);
        ASSERT_NE(pool, nullptr) << key;
        pool->Preload(prefab, std::nullopt, 1);
    }
    // Idle units of the template in its pool: a unit that recycled itself is back there.
    template <class T>
    static size_t Idle(const char* key, const std::string& prefab) {
        auto* pool = Velmora::PoolingSystem::PoolMan::In()->FindPool<T>(key);
        return pool != nullptr ? pool->QueueCount(prefab) : 0;
    }

    StageMan* stageMan = nullptr;
    SkillStage* stage = nullptr;
    StageHolder* holders = nullptr;
    std::map<const Unit*, BuffRecorder*> buffs;
};

}  // namespace skillunittest
