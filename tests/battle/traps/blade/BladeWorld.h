// The blade tests' world: the trap tests' harness and tables with four cards of the blade kinds,
// a skeleton whose attack lands at 0.25 s, the kinds' templates (the shipped ones and probes that
// record their effects), monsters on "Monster"-tagged boxes that record their hits, and a driver
// that steps the traps each frame as the stage does.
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

#include <glm/glm.hpp>

#include "app/ResourceMan.h"
#include "app/TableResourceSource.h"
#include "app/TemplateRegistry.h"
#include "battle/traps/Blade/BladeHits.h"
#include "battle/traps/Blade/BladeTemplates.h"
#include "battle/traps/Blade/BottomBlade.h"
#include "battle/traps/Blade/Guillotine.h"
#include "battle/traps/TrapFactory.h"
#include "battle/traps/core/TrapTestWorld.h"
#include "battle/traps/sensing/SensingWorld.h"
#include "battle/world/GTimer.h"
#include "data/rules/MonsterStat.h"
#include "data/tables/TableMan.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"
#include "engine/io/Json.h"
#include "engine/io/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/testing/Harness.h"
#include "support/GameWorld.h"

namespace bladetest {

using sensingtest::SensedMonster;

inline constexpr const char* kAnim = "ta_blade";
inline constexpr const char* kSkeleton = "trap_blade";
inline constexpr const char* kActionFx = "fx_hit";

// idle loops; attack lasts 0.5 s and lands at 0.25 s (its sfx event is no hit); stop and stun 1 s.
inline constexpr const char* kSkeletonJson = R"({
  "bones": [{"name": "root"}],
  "slots": [{"name": "trap", "bone": "root", "attachment": "trap_1"}],
  "skins": {"default": {"trap": {"trap_1": {"shape": "box"}, "trap_2": {"shape": "box"},
                                 "trap_3": {"shape": "box"}}},
            "lv1": {}, "lv2": {}, "lv3": {}},
  "animations": {
    "idle": {"duration": 1.0},
    "attack": {"duration": 0.5, "events": [{"time": 0.125, "name": "attack_sfx_01"},
                                           {"time": 0.25, "name": "attack_hit_01"}]},
    "stop": {"duration": 1.0},
    "stun": {"duration": 1.0}
  }
})";

// The blade cards: Atk 10 (the trap's damage), MaxHp 100, AtkSpd 1 (a full charge a second).
// "b_thorn" has three uses (MaxAp 3), the others never wear out.
inline std::map<std::string, std::string> TableTexts() {
    std::map<std::string, std::string> texts = traptest::TableTexts();
    engine::Json card = engine::Json::parse(texts["Tables/Card"]);
    engine::Json cardStat = engine::Json::parse(texts["Tables/CardStat"]);
    engine::Json trap = engine::Json::parse(texts["Tables/Trap"]);
    engine::Json trapAnim = engine::Json::parse(texts["Tables/TrapAnim"]);
    const engine::Json cardRow = card["data"]["k_wear"];
    const engine::Json trapRow = trap["data"]["k_wear"]["1"];
    for (const char* id : {"b_thorn", "b_blade", "b_guillotine", "b_thornwall"}) {
        const bool thorn = std::string_view(id) == "b_thorn";
        engine::Json row = cardRow;
        row["id"] = id;
        row["trapId"] = id;
        row["FlipInEvenFloor"] = false;
        card["data"][id] = row;
        cardStat["data"][id] = {
            {"cardId", id},
            {"statCount", 4},
            {"stats", {{"Atk", 10}, {"MaxHp", 100}, {"AtkSpd", 1}, {"MaxAp", thorn ? 3 : 0}}},
            {"merges", engine::Json::array()}};
        engine::Json level = trapRow;
        level["id"] = id;
        level["cardId"] = id;
        level["animId"] = kAnim;
        level["actionFx"] = kActionFx;
        level["trapLocateKind"] = std::string_view(id) == "b_thornwall" ? 2 : 4;
        trap["data"][id] = {{"1", level}};
    }
    engine::Json anim = trapAnim["data"][traptest::kAnim];
    anim["animId"] = kAnim;
    anim["skeletonData"] = kSkeleton;
    trapAnim["data"][kAnim] = anim;
    texts["Tables/Card"] = card.dump();
    texts["Tables/CardStat"] = cardStat.dump();
    texts["Tables/Trap"] = trap.dump();
    texts["Tables/TrapAnim"] = trapAnim.dump();
    return texts;
}

class BladeTables : public gametest::ScopedTables {
public:
    BladeTables() : ScopedTables(TableTexts(), traptest::FixtureTables().parent_path()) {}
};

// The kinds with their action effects recorded instead of taken from the effect pool.
class ProbeBlade : public BottomBlade {
public:
    std::vector<glm::vec3> fx;

protected:
    void PlayActionFx(const std::string& fxId, glm::vec3 pos, float scale) override {
        EXPECT_EQ(fxId, kActionFx);
        EXPECT_FLOAT_EQ(scale, kFxScale);
        fx.push_back(pos);
    }
};

class ProbeGuillotine : public Guillotine {
public:
    std::vector<glm::vec3> fx;

protected:
    void BurstFx(const std::string& fxId, glm::vec3 pos) override {
        EXPECT_EQ(fxId, kActionFx);
        fx.push_back(pos);
    }
};

// Steps every listed trap once a frame, as the stage steps its units.
class TrapDriver : public engine::Component {
public:
    std::vector<engine::Ref<Trap>> traps;
    void OnUpdate() override {
        for (const engine::Ref<Trap>& trap : traps)
            if (Trap* unit = trap.Get(); unit != nullptr && unit->Owner()->ActiveInHierarchy())
                unit->Process();
    }
};

class BladeWorld : public gametest::GameWorld<BladeTables> {
protected:
    BladeWorld() : GameWorld(Options()) {
        const std::filesystem::path root = harness.DataDir() / "assets";
        std::filesystem::create_directories(root / "Skeletons" / "Traps");
        std::ofstream(root / "Skeletons" / "Traps" / (std::string(kSkeleton) + ".json")) << kSkeletonJson;
        engine::Resources::SetRootOverride(root);
        TemplateRegistry::List list = BladeTemplates::List();
        list.push_back(BladeHits::Template(
            "ProbeBlade", [](engine::Object& object) -> Trap* { return object.AddComponent<ProbeBlade>(); },
            {BladeTemplates::kBladeZoneWidth, BladeTemplates::kBladeZoneHeight}, false));
        list.push_back(BladeHits::Template(
            "ProbeGuillotine",
            [](engine::Object& object) -> Trap* { return object.AddComponent<ProbeGuillotine>(); },
            {BladeTemplates::kGuillotineZoneWidth, BladeTemplates::kGuillotineZoneHeight}, false));
        TemplateRegistry::Register(engine::Templates::Get(), "blade", list);
        TableResourceSource::Install();  // the rows' skeletons and sprites, as the game wires them
        ResourceMan::In()->LoadAllPrefabs("Prefabs");
        driver = engine::Object::Create("driver")->AddComponent<TrapDriver>();
    }
    ~BladeWorld() override {
        engine::Resources::SetRootOverride(std::nullopt);
    }

    // The kind from its template, activated at `at` with a new record of the card and stepped by
    // the driver.
    template <class Kind>
    Kind* Build(const std::string& prefab, const std::string& cardId, glm::vec2 at = glm::vec2(0.0f)) {
        Trap* made = TrapFactory::Create(prefab, cardId);
        auto* trap = dynamic_cast<Kind*>(made);
        EXPECT_NE(trap, nullptr) << prefab;
        if (trap == nullptr) return nullptr;
        trap->floor = 1;
        trap->Activate(TrapData::New(cardId, cardId, nullptr, 1, 1, nullptr), glm::vec3(at, 0.0f));
        driver->traps.emplace_back(trap);
        return trap;
    }

    // A monster of the fixture's row "m1" (land, normal, weight 2: every trap's filter takes it) on
    // a 0.5 box tagged "Monster", standing at `at` (its box's centre).
    SensedMonster* MakeMonster(glm::vec2 at, const std::string& tag = "Monster") {
        engine::Object* object = engine::Object::Create("m1");
        object->SetTag(tag);
        object->Tf().SetPosition(glm::vec3(at, 0.0f));
        object->AddComponent<engine::BoxCollider>(glm::vec2(0.5f));
        auto* battle = object->AddComponent<sensingtest::StatBattle>();
        battle->stats = std::make_shared<MonsterStat>();
        battle->stats->stats.Set(STAT::Weight, 2.0f);
        auto* monster = object->AddComponent<SensedMonster>();
        monster->id = "m1";
        monster->battle = battle;
        return monster;
    }
    static void MoveTo(Monster* monster, glm::vec2 at) {
        monster->Owner()->Tf().SetPosition(glm::vec3(at, 0.0f));
    }
    static TrapAI::State StateOf(const Trap& trap) { return trap.ai->curState; }

    // Inside every zone (they stand on the trap's foot) and far from all of them.
    static constexpr glm::vec2 kInside{0.0f, 0.4f};
    static constexpr glm::vec2 kAway{20.0f, 0.4f};

    static engine::testing::HarnessOptions Options() {
        engine::testing::HarnessOptions options;
        options.step = 0.0625;  // exact in binary: charges and waits add up without rounding
        return options;
    }
    TrapDriver* driver = nullptr;
};

}  // namespace bladetest
