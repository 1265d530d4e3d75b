// The elemental trap tests' world: a headless harness on 1/16 s frames; the fixture tables with a
// snowman, a taser tower and a hell fire card of the tests' own and the skill rows of their bolt
// and flame; the templates as the game registers them, with a real "Skill" pool; a playing stage
// that steps its units; the real buff kinds; a skeleton with known timings; and monsters with
// stats that record the hits and the state requests they get.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/OutPoolMan.h"
#include "app/ResourceMan.h"
#include "app/TableResourceSource.h"
#include "app/TemplateRegistry.h"
#include "app/Velmora/PoolingSystem/PoolMan.h"
#include "app/pools/PoolBindings.h"
#include "app/pools/PoolFactory.h"
#include "battle/traps/Elemental/ElementalTemplates.h"
#include "battle/traps/Skill/Skill.h"
#include "battle/traps/Skill/SkillFactory.h"
#include "battle/traps/Trap.h"
#include "battle/traps/TrapFactory.h"
#include "battle/traps/area/AreaTestWorld.h"
#include "battle/traps/core/TrapTestWorld.h"
#include "battle/world/BattleEntity.h"
#include "battle/world/Fsm/State.h"
#include "battle/world/Monster.h"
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

namespace elementaltest {

// idle and stun loop for 1 s; the attack lasts 0.5 s and hits at 0.25 s.
constexpr const char* kSkeleton = R"({
  "bones": [{"name": "root"}],
  "skins": {"default": {}, "rank_1": {}, "rank_2": {}, "rank_3": {}},
  "animations": {
    "idle": {"duration": 1.0},
    "stun": {"duration": 1.0},
    "attack": {"duration": 0.5, "events": [{"time": 0.125, "name": "attack_sfx_01"},
                                           {"time": 0.25, "name": "attack_hit_01"}]}
  }
})";
constexpr const char* kAnim = "elem_anim";
constexpr const char* kSkeletonName = "elem_k";

// Card ids (the trap id is the card id); each has Atk 10 and AtkSpd 2 (a charge takes 0.5 s).
constexpr const char* kSnowman = "e_snow";  // STAT_Frozen 3 s
constexpr const char* kTaser = "e_taser";   // STAT_Stun 1.5 s; strikes by level: 3, 0 (one), 2.5 (two)
constexpr const char* kFire = "e_fire";     // a flame of 2 s burning every 0.5 s at every level
constexpr const char* kBoltRow = "e_bolt";
constexpr const char* kFlameRow = "e_flame";
constexpr const char* kMonsterRow = "m1";  // the fixture's land monster of grade 1

constexpr float kFrozen = 3.0f;
constexpr float kStun = 1.5f;
constexpr float kCeiling = 3.6f;  // the height the hanging traps are placed at over the floor (0)

struct ElementalCard {
    std::string id;
    std::string prefab;
    engine::Json stats;
    std::string skillId;
    std::vector<float> opt1;  // per merge level
    std::vector<float> opt2;
};

inline std::vector<ElementalCard> Cards() {
    return {{kSnowman,
             "Snowman",
             {{"Atk", 10}, {"MaxHp", 100}, {"AtkSpd", 2}, {"Frozen", kFrozen}},
             "",
             {0, 0, 0},
             {0, 0, 0}},
            {kTaser,
             "TaserTower",
             {{"Atk", 10}, {"MaxHp", 100}, {"AtkSpd", 2}, {"Stun", kStun}},
             kBoltRow,
             {0, 0, 0},
             {3, 0, 2.5f}},
            {kFire,
             "HellFire",
             {{"Atk", 10}, {"MaxHp", 100}, {"AtkSpd", 2}},
             kFlameRow,
             {2, 2, 2},
             {0.5f, 0.5f, 0.5f}}};
}

// The fixture's texts with the cards, their trap rows, their animation row and the skill rows.
inline std::map<std::string, std::string> TableTexts() {
    engine::Json card = traptest::ReadFixture("Card");
    engine::Json cardStat = traptest::ReadFixture("CardStat");
    engine::Json trap = traptest::ReadFixture("Trap");
    const engine::Json cardRow = card["data"]["c001"];
    const engine::Json trapRow = trap["data"]["t001"]["1"];
    for (const ElementalCard& spec : Cards()) {
        engine::Json row = cardRow;
        row["id"] = spec.id;
        row["trapId"] = spec.id;
        row["FlipInEvenFloor"] = false;
        row["atkLv"] = 0;
        row["hpLv"] = 0;
        row["atkSpdLv"] = 0;
        card["data"][spec.id] = row;
        cardStat["data"][spec.id] = {{"cardId", spec.id},
                                     {"statCount", spec.stats.size()},
                                     {"stats", spec.stats},
                                     {"merges", {traptest::Merge(0, 0), traptest::Merge(0, 0)}}};
        engine::Json levels = engine::Json::object();
        for (int lv = 1; lv <= 3; ++lv) {
            engine::Json level = trapRow;
            level["id"] = spec.id;
            level["lv"] = lv;
            level["cardId"] = spec.id;
            level["animId"] = kAnim;
            level["skinName"] = "rank_" + std::to_string(lv);
            level["prefabName"] = spec.prefab;
            level["skillId"] = spec.skillId;
            level["skill_opt1"] = spec.opt1[static_cast<size_t>(lv - 1)];
            level["skill_opt2"] = spec.opt2[static_cast<size_t>(lv - 1)];
            level["actionFx"] = "";
            level["buildFx"] = "";
            level["sfxHit"] = "";
            level["sfxInstall"] = "";
            level["targetableLocate"] = 6;
            level["targetableGrade"] = 14;
            level["targetableWeightLimit"] = 999;
            levels[std::to_string(lv)] = level;
        }
        trap["data"][spec.id] = levels;
    }
    engine::Json trapAnim = traptest::ReadFixture("TrapAnim");
    engine::Json anim = trapAnim["data"]["ta001"];
    anim["animId"] = kAnim;
    anim["skeletonData"] = kSkeletonName;
    anim["path"] = "Skeletons/Traps";
    trapAnim["data"][kAnim] = anim;

    engine::Json skill = traptest::ReadFixture("Skill");
    skill["data"][kBoltRow] = {
        {"id", kBoltRow}, {"prefabName", "TaserLightning"}, {"burstFx", ""}, {"hitFx", ""}, {"loopSfx", ""}};
    skill["data"][kFlameRow] = {
        {"id", kFlameRow}, {"prefabName", "HellFireFlame"}, {"burstFx", ""}, {"hitFx", ""}, {"loopSfx", ""}};
    return {{"Tables/Card", card.dump()},
            {"Tables/CardStat", cardStat.dump()},
            {"Tables/Trap", trap.dump()},
            {"Tables/TrapAnim", trapAnim.dump()},
            {"Tables/Skill", skill.dump()}};
}

// The tables for the life of the object: the texts above, else the fixture's, else the shipped ones.
class ElementalTables : public gametest::ScopedTables {
public:
    ElementalTables() : ScopedTables(TableTexts(), traptest::FixtureTables().parent_path()) {}
};

struct StateRequest {
    Fsm::State state = Fsm::State::None;
    Fsm::StateDataPtr data;
};

// A monster that stands still, takes every hit without dying (unless the test kills it) and
// records the state requests that reach it while it is activating.
class ElementalMonster : public Monster {
public:
    bool alive = true;
    std::vector<GD::DamagableData> taken;
    std::vector<StateRequest> requests;

    bool IsActivating() const override { return alive && IsActiveAndEnabled(); }
    bool IsTargetable() const override { return IsActivating(); }
    bool TakeDamage(GD::DamagableData record) override {
        if (IsActivating()) taken.push_back(std::move(record));
        return false;
    }
    void ChangeState(Fsm::State state, Fsm::StateDataPtr data, bool /*forceRestart*/) override {
        if (IsActivating()) requests.push_back({state, std::move(data)});
    }
    void Process() override {}
    void Recycle() override {}
    void Fin() override {}
};

class ElementalStage : public StageBase {
public:
    UI::IUIHolder* OpenUI() override { return nullptr; }
    int32_t GetMonsterLv(const std::string& /*monsterId*/) override { return 1; }
    std::string GetWaveId() override { return {}; }
    void PickOutTreasure() override {}
};

class ElementalWorld : public gametest::GameWorld<ElementalTables> {
protected:
    static constexpr double kStep = 1.0 / 16.0;  // exact in binary, so timings add up without rounding

    static engine::testing::HarnessOptions Options() {
        engine::testing::HarnessOptions options;
        options.step = kStep;
        return options;
    }

    ElementalWorld() : GameWorld(Options()) {
        const std::filesystem::path root = harness.DataDir() / "assets";
        std::filesystem::create_directories(root / "Skeletons" / "Traps");
        std::ofstream(root / "Skeletons" / "Traps" / (std::string(kSkeletonName) + ".json")) << kSkeleton;
        engine::Resources::SetRootOverride(root);

        TemplateRegistry::Register(engine::Templates::Get(), "battle-trap-elemental",
                                   ElementalTemplates::List());
        TableResourceSource::Install();  // the rows' skeletons and sprites, as the game wires them
        ResourceMan::In()->LoadAllPrefabs("Prefabs");
        PoolBindings::Clear();
        EXPECT_TRUE(SkillFactory::Register());
        Velmora::PoolingSystem::PoolMan::In()->Init();
        PoolPlan plan;
        plan.key = PoolFactory::SKILL;
        plan.preloads.push_back({"TaserLightning", std::string(kBoltRow), 2});
        plan.preloads.push_back({"HellFireFlame", std::string(kFlameRow), 1});
        if (const PoolBindings::Binding* binding = PoolBindings::Find(PoolFactory::SKILL))
            EXPECT_TRUE(binding->fill(plan));
        else
            ADD_FAILURE() << "no binding for the Skill pool";

        engine::Object* scene = engine::Object::Create("stage");
        holders = scene->AddComponent<StageHolder>();
        holders->skillHoler = engine::Object::Create("skillHolder");
        holders->fxHolder = engine::Object::Create("fxHolder");
        stageMan = scene->AddComponent<StageMan>();
        stageMan->holders = holders;
        stage = scene->AddComponent<ElementalStage>();
        stageMan->stage = stage;
        stage->state = StageBase::State::Play;
    }
    ~ElementalWorld() override {
        OutPoolMan::In()->Clear();
        engine::Resources::SetRootOverride(std::nullopt);
    }

    // A trap made by the pool's create function from its template, activated at (x, y) at the
    // merge level and stepped by the stage (registered as the game does).
    template <class Kind>
    Kind* MakeTrap(const std::string& cardId, const std::string& prefab, glm::vec2 at, int32_t mgLv = 1) {
        Trap* made = TrapFactory::Create(prefab, cardId);
        auto* trap = dynamic_cast<Kind*>(made);
        EXPECT_NE(trap, nullptr) << prefab;
        if (trap == nullptr) return nullptr;
        trap->floor = 1;
        trap->Activate(TrapData::New(cardId, cardId, nullptr, 1, mgLv, nullptr), glm::vec3(at, 0.0f));
        stage->GenerateUnit(trap);
        return trap;
    }

    // A monster of the fixture's row standing at (x, 0): a 0.6 x 1 box tagged "Monster", with a
    // stat block holding the resistances given (percent).
    ElementalMonster* MakeMonster(float x, float frozenResist = 0.0f, float stunResist = 0.0f) {
        engine::Object* object = engine::Object::Create("monster");
        object->SetTag("Monster");
        object->Tf().SetPosition(glm::vec3(x, 0.0f, 0.0f));
        object->AddComponent<engine::BoxCollider>(glm::vec2(0.6f, 1.0f), glm::vec2(0.0f, 0.5f));
        auto* monster = object->AddComponent<ElementalMonster>();
        monster->id = kMonsterRow;
        auto* battle = object->AddComponent<BattleEntity>();
        battle->stats = std::make_shared<MonsterStat>();
        (*battle->stats)[STAT::FrozenResist] = frozenResist;
        (*battle->stats)[STAT::StunResist] = stunResist;
        monster->battle = battle;
        return monster;
    }

    static size_t IdleSkills(const char* prefab) {
        auto* pool = Velmora::PoolingSystem::PoolMan::In()->FindPool<Skill>(PoolFactory::SKILL);
        return pool != nullptr ? pool->QueueCount(prefab) : 0;
    }
    bool StepUntilState(const Trap& trap, TrapAI::State state, int frames = 64) {
        return harness.StepUntil(frames, [&] { return trap.ai->curState == state; });
    }

    areatest::RealBuffKinds buffKinds;  // a stun of a trap is a paralysis buff
    StageHolder* holders = nullptr;
    StageMan* stageMan = nullptr;
    ElementalStage* stage = nullptr;
};

}  // namespace elementaltest
