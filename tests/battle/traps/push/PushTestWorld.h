// The pushing trap tests' world: the area tests' harness pieces (1/16 s frames, the shipped tables,
// the real buff kinds), the pushing templates in real "Trap" and "Skill" pools, a delayed-call
// manager, and monsters on "Monster"-tagged boxes with real stats and buff containers that record
// their hits and the states the battle rules put them in (jump, knockback).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/ResourceMan.h"
#include "app/TableResourceSource.h"
#include "app/TemplateRegistry.h"
#include "app/Velmora/PoolingSystem/PoolMan.h"
#include "app/pools/PoolFactory.h"
#include "battle/traps/Push/PushTemplates.h"
#include "battle/traps/Skill/Skill.h"
#include "battle/traps/Skill/SkillFactory.h"
#include "battle/traps/TargetChecker.h"
#include "battle/traps/Trap.h"
#include "battle/traps/TrapFactory.h"
#include "battle/traps/area/AreaTestWorld.h"
#include "battle/world/BattleEntity.h"
#include "battle/world/Buff/BuffBase.h"
#include "battle/world/Fsm/StateDatas.h"
#include "battle/world/Logic_Stage.h"
#include "battle/world/Monster.h"
#include "battle/world/MonsterBody.h"
#include "battle/world/MonsterBuffContainer.h"
#include "battle/world/StageBase.h"
#include "battle/world/StageMan.h"
#include "battle/world/stage/PlainStage.h"
#include "data/rules/MonsterStat.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/testing/Harness.h"
#include "foundation/DelayCallbackManager.h"

namespace pushtest {

// Shipped rows: the spring (two launches per jump at level 1, six uses), the punch machine
// (knockback 8 for 0.4 s) and the power fan (a 3 s wind hitting every 0.5 s, wind power 40, eight
// uses). The machine and the fan face left on floors 0 and 2.
inline constexpr const char* kSpringId = "t002";
inline constexpr const char* kSpringCard = "c002";
inline constexpr const char* kPunchId = "t010";
inline constexpr const char* kPunchCard = "c010";
inline constexpr const char* kFanId = "t022";
inline constexpr const char* kFanCard = "c022";
inline constexpr const char* kLandRow = "m101";  // land, normal grade, weight 1
inline constexpr const char* kSkyRow = "m103";   // sky, normal grade, weight 1

// A monster whose activity and facing the test sets, that records its hits (and dies of one when
// asked) and the state changes the rules ask of it.
class PushedMonster : public Monster {
public:
    struct Change {
        Fsm::State state;
        Fsm::StateDataPtr data;
    };
    bool alive = true;
    bool facingRight = true;
    bool dieOnHit = false;
    std::vector<GD::DamagableData> taken;
    std::vector<Change> changes;

    bool IsActivating() const override { return alive && IsActiveAndEnabled(); }
    bool IsFacingRight() const override { return facingRight; }
    void Init(const std::string& unitId) override { id = unitId; }
    void ChangeState(Fsm::State state, Fsm::StateDataPtr data, bool /*forceRestart*/) override {
        changes.push_back({state, std::move(data)});
    }
    void Recycle() override {}
    bool TakeDamage(GD::DamagableData data) override {
        taken.push_back(std::move(data));
        if (dieOnHit) alive = false;
        return dieOnHit;
    }
    // The changes into that state.
    std::vector<Change> ChangesTo(Fsm::State state) const {
        std::vector<Change> found;
        for (const Change& change : changes)
            if (change.state == state) found.push_back(change);
        return found;
    }
};

// A stage that only has to be there (for the end of the battle).
using stagetest::PlainStage;

class PushWorld : public ::testing::Test {
protected:
    PushWorld() {
        TemplateRegistry::Register(engine::Templates::Get(), "battle-trap-push", PushTemplates::List());
        TableResourceSource::Install();  // the rows' skeletons and sprites, as the game wires them
        ResourceMan::In()->LoadAllPrefabs("Prefabs");
        auto* pools = Velmora::PoolingSystem::PoolMan::In();
        pools->Init();
        traps = pools->CreatePool<Trap>(PoolFactory::TRAP, &TrapFactory::Create);
        for (const char* prefab : {"PowerFan", "PunchMachine", "Spring"})
            traps->Preload(prefab, std::string(prefab), 1);
        skills = pools->CreatePool<Skill>(PoolFactory::SKILL, &SkillFactory::Create);
        skills->Preload("Fan", std::string("Fan"), 1);
        engine::Object::Create("Delays")->AddComponent<DelayCallbackManager>();
    }
    // The monsters leave the zones while the tables the sensors read are still loaded.
    ~PushWorld() override {
        for (const engine::Ref<engine::Object>& monster : monsters_)
            engine::Object::Destroy(monster.Get());
        harness.StepFrames(1);
    }

    // The kind's trap from the pool, stepped each frame, activated at (x, 0) on `floor` (which
    // sets the facing of the cards that flip on even floors).
    template <class T>
    T* Place(const char* prefab, const char* trapId, const char* cardId, float x, int32_t floor = 1) {
        auto* trap = dynamic_cast<T*>(PoolFactory::GenerateTrap<Trap>(prefab, nullptr));
        if (trap == nullptr) return nullptr;
        if (trap->Owner()->template GetComponent<areatest::UnitStepper>() == nullptr)
            trap->Owner()->template AddComponent<areatest::UnitStepper>()->trap = trap;
        trap->floor = floor;
        trap->Activate(TrapData::New(cardId, trapId, nullptr, 1, 1, nullptr), glm::vec3(x, 0.0f, 0.0f));
        return trap;
    }

    // A monster of the row standing with its 0.5 box centred at (x, y), with its row's stats (the
    // weight replaced when given) and a monster buff container stepped each frame.
    PushedMonster* MakeMonster(float x, const char* row = kLandRow, float weight = -1.0f, float y = 0.5f) {
        engine::Object* root = engine::Object::Create("monster");
        root->SetTag(TargetChecker::MonsterTag);
        root->Tf().SetPosition(glm::vec3(x, y, 0.0f));
        root->AddComponent<engine::BoxCollider>(glm::vec2(0.5f));
        monsters_.emplace_back(root);
        auto* monster = root->AddComponent<PushedMonster>();
        monster->id = row;
        auto* battle = root->AddComponent<BattleEntity>();
        battle->stats = std::make_shared<MonsterStat>();
        battle->stats->CalcStat(MonsterBody::Of(root), row, 1, StageMode::None, std::nullopt, true);
        if (weight >= 0.0f) battle->stats->stats.Set(STAT::Weight, weight);
        monster->battle = battle;
        auto* buffs = root->AddComponent<MonsterBuffContainer>();
        buffs->Init(monster);
        battle->buffContainer = buffs;
        root->AddComponent<areatest::UnitStepper>()->buffs = buffs;
        return monster;
    }
    // Takes the monster out of the world (its box leaves every zone in the next physics step).
    void Remove(Monster* monster) { monster->Owner()->SetActive(false); }
    static std::vector<Buff::BuffBase*> BuffsOfKind(const Monster* monster, Buff::Kind kind) {
        std::vector<Buff::BuffBase*> found;
        for (const auto& entry : monster->battle->buffCon()->buffs)
            if (Buff::BuffBase* buff = entry.Get(); buff != nullptr && buff->kind == kind)
                found.push_back(buff);
        return found;
    }
    static float MonsterBuff(const Monster* monster, STAT stat) {
        return monster->battle->stats->buffs.Get(stat);
    }
    static TrapAI::State StateOf(const Trap* trap) { return trap->ai->curState; }

    // A stage known to the stage manager and the stage rules. It is left out of play, so that it
    // does not step its units a second time each frame (the test's steppers do).
    PlainStage* MakeStage() {
        engine::Object* manager = engine::Object::Create("StageMan");
        manager->AddComponent<StageMan>();
        auto* stage = manager->AddComponent<PlainStage>();
        StageMan::In()->stage = stage;
        Logic_Stage::In()->Init(stage);
        return stage;
    }

    engine::testing::Harness harness{[] {
        engine::testing::HarnessOptions options;
        options.step = 0.0625;  // exact in binary: charges, ticks and wind times fall on frames
        return options;
    }()};
    areatest::AreaTables tables;
    areatest::RealBuffKinds buffKinds;
    Velmora::PoolingSystem::Pool<Trap>* traps = nullptr;
    Velmora::PoolingSystem::Pool<Skill>* skills = nullptr;

private:
    std::vector<engine::Ref<engine::Object>> monsters_;
};

}  // namespace pushtest
