// The exploding trap tests' world: a headless harness on 1/16 s frames, the shipped tables and the
// shipped mine, ice mine and ice bomb templates in a real "Trap" pool, the real buff kinds, a plain
// stage with its manager, and monsters on colliders tagged "Monster" with real stats, flags and
// buff container whose hits and state changes are recorded. Traps and monster buffs are stepped
// each frame as the stage steps its units.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/ResourceMan.h"
#include "app/TemplateRegistry.h"
#include "app/Velmora/PoolingSystem/PoolMan.h"
#include "app/pools/PoolFactory.h"
#include "battle/traps/Explosive/ExplosiveTemplates.h"
#include "battle/traps/TargetChecker.h"
#include "battle/traps/Trap.h"
#include "battle/traps/TrapFactory.h"
#include "battle/traps/area/AreaTestWorld.h"
#include "battle/traps/core/TrapTestWorld.h"
#include "battle/world/BattleEntity.h"
#include "battle/world/Buff/BuffBase.h"
#include "battle/world/Fsm/StateDatas.h"
#include "battle/world/InGame/Tile.h"
#include "battle/world/Logic_Stage.h"
#include "battle/world/Monster.h"
#include "battle/world/MonsterBody.h"
#include "battle/world/MonsterBuffContainer.h"
#include "battle/world/StageBase.h"
#include "battle/world/StageMan.h"
#include "battle/world/stage/PlainStage.h"
#include "data/rules/MonsterStat.h"
#include "data/tables/TableMan.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/testing/Harness.h"

namespace explosivetest {

inline constexpr const char* kMineId = "t007";  // skill_opt1 5, sfxHit "31071"
inline constexpr const char* kMineCard = "c007";
inline constexpr const char* kIceMineId = "t015";  // Frozen 2.5 s, sfxHit "31151"
inline constexpr const char* kIceMineCard = "c015";
inline constexpr const char* kIceBombId = "t026";  // Frozen 3 s
inline constexpr const char* kIceBombCard = "c026";
inline constexpr const char* kMonsterRow = "m101";

// One state change asked of a monster, with the record's values.
struct Change {
    Fsm::State state;
    float duration = 0.0f;
    glm::vec2 power{0.0f};
};

// A monster whose activity the test sets; its hits and state changes are recorded (it never dies).
class BlastMonster : public Monster {
public:
    bool alive = true;
    std::vector<GD::DamagableData> taken;
    std::vector<Change> changes;

    bool IsActivating() const override { return alive && IsActiveAndEnabled(); }
    void Init(const std::string& unitId) override { id = unitId; }
    void ChangeState(Fsm::State state, Fsm::StateDataPtr data, bool forceRestart) override {
        EXPECT_TRUE(forceRestart);
        Change change{state};
        if (auto* frozen = dynamic_cast<Fsm::FrozenData*>(data.get())) change.duration = frozen->duration;
        if (auto* blast = dynamic_cast<Fsm::ExplodeData*>(data.get())) {
            change.duration = blast->duration;
            change.power = blast->power;
        }
        changes.push_back(change);
    }
    void Recycle() override {}
    bool TakeDamage(GD::DamagableData data) override {
        taken.push_back(std::move(data));
        return false;
    }
};

using stagetest::PlainStage;

class ExplosiveWorld : public ::testing::Test {
protected:
    ExplosiveWorld() {
        TemplateRegistry::Register(engine::Templates::Get(), "battle-trap-explosive", ExplosiveTemplates::List());
        ResourceMan::In()->LoadAllPrefabs("Prefabs");
        auto* pools = Velmora::PoolingSystem::PoolMan::In();
        pools->Init();
        traps = pools->CreatePool<Trap>(PoolFactory::TRAP, &TrapFactory::Create);
        for (const char* prefab : {"Mine", "IceMine", "IceBomb"}) traps->Preload(prefab, std::string(prefab), 1);

        engine::Object* manager = engine::Object::Create("StageMan");
        manager->AddComponent<StageMan>();
        stage = manager->AddComponent<PlainStage>();
        StageMan::In()->stage = stage;
        Logic_Stage::In()->Init(stage);
    }
    // The monsters leave the zones while the tables the sensors read are still loaded.
    ~ExplosiveWorld() override {
        for (const engine::Ref<engine::Object>& monster : monsters_) engine::Object::Destroy(monster.Get());
        harness.StepFrames(1);
    }

    // The kind's trap from the pool at (x, 0), stepped each frame, its sounds recorded; `tile` as
    // the build gives it.
    template <class T>
    T* Place(const char* prefab, const char* trapId, const char* cardId, float x, InGame::Tile* tile = nullptr) {
        auto* trap = dynamic_cast<T*>(PoolFactory::GenerateTrap<Trap>(prefab, nullptr));
        if (trap == nullptr) return nullptr;
        engine::Object* root = trap->Owner();
        if (root->template GetComponent<areatest::UnitStepper>() == nullptr) {
            root->template AddComponent<areatest::UnitStepper>()->trap = trap;
            auto* audio = root->template AddComponent<traptest::RecordingAudio>();
            audio->Init(trap);
            trap->trapAudioController = audio;
        }
        trap->floor = 1;
        trap->Activate(TrapData::New(cardId, trapId, tile, 1, 1, nullptr), glm::vec3(x, 0.0f, 0.0f));
        return trap;
    }
    static traptest::RecordingAudio& Audio(Trap& trap) {
        return static_cast<traptest::RecordingAudio&>(*trap.trapAudioController.Get());
    }

    // A monster of the shipped row standing at (x, 0.5) on a 0.5 box tagged "Monster" (a trigger box
    // when asked), with its stats, flags and buff container.
    BlastMonster* MakeMonster(float x, bool trigger = false) {
        engine::Object* root = engine::Object::Create("monster");
        root->SetTag(TargetChecker::MonsterTag);
        root->Tf().SetPosition(glm::vec3(x, 0.5f, 0.0f));
        root->AddComponent<engine::BoxCollider>(glm::vec2(0.5f), glm::vec2(0.0f), trigger);
        monsters_.emplace_back(root);
        auto* monster = root->AddComponent<BlastMonster>();
        monster->id = kMonsterRow;
        auto* battle = root->AddComponent<BattleEntity>();
        battle->stats = std::make_shared<MonsterStat>();
        battle->stats->CalcStat(MonsterBody::Of(root), kMonsterRow, 1, StageMode::None, std::nullopt, true);
        monster->battle = battle;
        auto* buffs = root->AddComponent<MonsterBuffContainer>();
        buffs->Init(monster);
        battle->buffContainer = buffs;
        root->AddComponent<areatest::UnitStepper>()->buffs = buffs;
        return monster;
    }
    static void SetStat(BlastMonster* monster, STAT stat, float value) {
        monster->battle->stats->stats.Set(stat, value);
    }
    // The monster's buffs of that kind.
    static std::vector<Buff::BuffBase*> BuffsOfKind(const Monster* monster, Buff::Kind kind) {
        std::vector<Buff::BuffBase*> found;
        for (const auto& entry : monster->battle->buffCon()->buffs)
            if (Buff::BuffBase* buff = entry.Get(); buff != nullptr && buff->kind == kind) found.push_back(buff);
        return found;
    }
    static std::vector<Change> ChangesTo(const BlastMonster* monster, Fsm::State state) {
        std::vector<Change> found;
        for (const Change& change : monster->changes)
            if (change.state == state) found.push_back(change);
        return found;
    }
    size_t Pooled(const char* prefab) const { return traps->QueueCount(prefab); }

    engine::testing::Harness harness{[] {
        engine::testing::HarnessOptions options;
        options.step = 0.0625;  // exact in binary: charges and fuses fall on frames
        return options;
    }()};
    areatest::AreaTables tables;
    areatest::RealBuffKinds buffKinds;
    Velmora::PoolingSystem::Pool<Trap>* traps = nullptr;
    PlainStage* stage = nullptr;

private:
    std::vector<engine::Ref<engine::Object>> monsters_;
};

}  // namespace explosivetest
