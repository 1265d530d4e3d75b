// The area trap tests' world: a headless harness on 1/16 s frames, the shipped tables (with extra
// flame thrower rows whose flame time and tick the tests choose), the area templates in real
// "Trap" and "Skill" pools, the real buff kinds, and monsters on colliders tagged "Monster" with a
// real buff container whose hits are recorded. Traps and monster buffs are stepped each frame as
// the stage steps its units.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "app/ResourceMan.h"
#include "app/TableResourceSource.h"
#include "app/TemplateRegistry.h"
#include "app/Velmora/PoolingSystem/PoolMan.h"
#include "app/pools/PoolFactory.h"
#include "battle/traps/Area/AreaTemplates.h"
#include "battle/traps/Skill/Skill.h"
#include "battle/traps/Skill/SkillFactory.h"
#include "battle/traps/TargetChecker.h"
#include "battle/traps/Trap.h"
#include "battle/traps/TrapFactory.h"
#include "battle/world/BattleEntity.h"
#include "battle/world/Buff/BuffBase.h"
#include "battle/world/Buff/BuffKinds.h"
#include "battle/world/Monster.h"
#include "battle/world/MonsterBody.h"
#include "battle/world/MonsterBuffContainer.h"
#include "data/rules/MonsterStat.h"
#include "data/tables/TableMan.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/io/Json.h"
#include "engine/io/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/testing/Harness.h"
#include "support/GameWorld.h"

namespace areatest {

inline constexpr const char* kSawId = "t003";
inline constexpr const char* kSawCard = "c003";
inline constexpr const char* kVineId = "t014";
inline constexpr const char* kVineCard = "c014";
inline constexpr const char* kFlameId = "t020";  // FlipInEvenFloor: faces left on floors 0 and 2
inline constexpr const char* kFlameCard = "c020";
inline constexpr const char* kVenomId = "t021";
inline constexpr const char* kVenomCard = "c021";
inline constexpr const char* kMonsterRow = "m101";  // land, normal grade, weight 1, no slow resist

// Extra flame thrower rows (trap id, flame seconds, tick seconds), each a copy of the shipped one.
struct FlameRow {
    const char* id;
    float duration;
    float tick;
};
inline constexpr std::array<FlameRow, 3> kFlameRows{
    {{"t020_long", 2.5f, 0.25f}, {"t020_mid", 1.0f, 0.3f}, {"t020_once", 0.5f, 2.0f}}};

// The shipped tables with the extra flame rows; reloaded for the life of the object.
class AreaTables : public gametest::ScopedTables {
public:
    AreaTables()
        : ScopedTables([](std::string_view path) -> engine::ResourceResult<std::string> {
            engine::ResourceResult<std::string> text = engine::Resources::LoadText(path);
            if (path != "Tables/Trap" || !text) return text;
            engine::Json trap = engine::Json::parse(*text);
            for (const FlameRow& extra : kFlameRows) {
                engine::Json levels = trap["data"][kFlameId];
                for (auto& [lv, row] : levels.items()) {
                    row["id"] = extra.id;
                    row["skill_opt1"] = extra.duration;
                    row["skill_opt2"] = extra.tick;
                }
                trap["data"][extra.id] = levels;
            }
            return trap.dump();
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

// A monster whose activity the test sets and whose hits are recorded (it never dies of them).
class ZoneMonster : public Monster {
public:
    bool alive = true;
    std::vector<GD::DamagableData> taken;

    bool IsActivating() const override { return alive && IsActiveAndEnabled(); }
    bool IsFacingRight() const override { return true; }
    void Init(const std::string& unitId) override { id = unitId; }
    void ChangeState(Fsm::State /*state*/, Fsm::StateDataPtr /*data*/, bool /*forceRestart*/) override {}
    void Recycle() override {}
    bool TakeDamage(GD::DamagableData data) override {
        taken.push_back(std::move(data));
        return false;
    }
};

// Steps a trap, or a monster's buffs, in the update phase as the stage steps its units.
class UnitStepper : public engine::Component {
public:
    engine::Ref<Trap> trap;
    engine::Ref<BuffContainer> buffs;
    void OnUpdate() override {
        if (Trap* stepped = trap.Get(); stepped != nullptr && !stepped->isRecycled) stepped->Process();
        if (BuffContainer* container = buffs.Get()) container->Process();
    }
};

class AreaWorld : public gametest::GameWorld<AreaTables> {
protected:
    AreaWorld() : GameWorld(Options()) {
        TemplateRegistry::Register(engine::Templates::Get(), "battle-trap-area", AreaTemplates::List());
        TableResourceSource::Install();  // the rows' skeletons and sprites, as the game wires them
        ResourceMan::In()->LoadAllPrefabs("Prefabs");
        auto* pools = Velmora::PoolingSystem::PoolMan::In();
        pools->Init();
        traps = pools->CreatePool<Trap>(PoolFactory::TRAP, &TrapFactory::Create);
        for (const char* prefab : {"SawBlade", "SpineVine", "VenomEruptor", "FlameThrower"})
            traps->Preload(prefab, std::string(prefab), 1);
        skills = pools->CreatePool<Skill>(PoolFactory::SKILL, &SkillFactory::Create);
        skills->Preload("Flame", std::string("Flame"), 1);
    }
    // The monsters leave the zones while the tables the sensors read are still loaded.
    ~AreaWorld() override {
        for (const engine::Ref<engine::Object>& monster : monsters_)
            engine::Object::Destroy(monster.Get());
        harness.StepFrames(1);
    }

    // The kind's trap from the pool, stepped each frame, activated at (x, 0) on `floor` (which
    // sets the facing of cards that flip on even floors) at merge level mgLv.
    template <class T>
    T* Place(const char* prefab, const std::string& trapId, const char* cardId, float x, int32_t floor = 1,
             int32_t mgLv = 1) {
        auto* trap = dynamic_cast<T*>(PoolFactory::GenerateTrap<Trap>(prefab, nullptr));
        if (trap == nullptr) return nullptr;
        if (trap->Owner()->template GetComponent<UnitStepper>() == nullptr)
            trap->Owner()->template AddComponent<UnitStepper>()->trap = trap;
        trap->floor = floor;
        trap->Activate(TrapData::New(cardId, trapId, nullptr, 1, mgLv, nullptr), glm::vec3(x, 0.0f, 0.0f));
        return trap;
    }

    // A monster of the shipped row standing at (x, 0.5), a 0.5 box tagged "Monster", with its stats
    // and a monster buff container (none when withBuffs is false).
    ZoneMonster* MakeMonster(float x, bool withBuffs = true) {
        engine::Object* root = engine::Object::Create("monster");
        root->SetTag(TargetChecker::MonsterTag);
        root->Tf().SetPosition(glm::vec3(x, 0.5f, 0.0f));
        root->AddComponent<engine::BoxCollider>(glm::vec2(0.5f));
        monsters_.emplace_back(root);
        auto* monster = root->AddComponent<ZoneMonster>();
        monster->id = kMonsterRow;
        auto* battle = root->AddComponent<BattleEntity>();
        battle->stats = std::make_shared<MonsterStat>();
        battle->stats->CalcStat(MonsterBody::Of(root), kMonsterRow, 1, StageMode::None, std::nullopt, true);
        monster->battle = battle;
        if (withBuffs) {
            auto* buffs = root->AddComponent<MonsterBuffContainer>();
            buffs->Init(monster);
            battle->buffContainer = buffs;
            root->AddComponent<UnitStepper>()->buffs = buffs;
        }
        return monster;
    }
    static void MoveTo(Monster* monster, float x) {
        monster->Owner()->Tf().SetPosition(glm::vec3(x, 0.5f, 0.0f));
    }
    static BuffContainer* Buffs(const Monster* monster) { return monster->battle->buffCon(); }
    // The monster's buffs of that kind.
    static std::vector<Buff::BuffBase*> BuffsOfKind(const Monster* monster, Buff::Kind kind) {
        std::vector<Buff::BuffBase*> found;
        for (const auto& entry : Buffs(monster)->buffs)
            if (Buff::BuffBase* buff = entry.Get(); buff != nullptr && buff->kind == kind)
                found.push_back(buff);
        return found;
    }
    static float MonsterBuff(const Monster* monster, STAT stat) {
        return monster->battle->stats->buffs.Get(stat);
    }

    static engine::testing::HarnessOptions Options() {
        engine::testing::HarnessOptions options;
        options.step = 0.0625;  // exact in binary: charges, ticks and flame times fall on frames
        return options;
    }
    RealBuffKinds buffKinds;
    Velmora::PoolingSystem::Pool<Trap>* traps = nullptr;
    Velmora::PoolingSystem::Pool<Skill>* skills = nullptr;

private:
    std::vector<engine::Ref<engine::Object>> monsters_;
};

}  // namespace areatest
