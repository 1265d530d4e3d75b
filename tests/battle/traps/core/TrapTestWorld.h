// The world of the trap tests: a headless harness with 1/16 s frames, the fixture tables with a few
// trap cards of the tests' own (stats chosen so each test reads its case), and a trap object with
// the real trap, AI, counter, decoration and HUD holder; only the pop, the pool return and the
// sounds are recorded instead of shown.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/traps/Trap.h"
#include "battle/traps/TrapAI/TrapAIEntity.h"
#include "battle/traps/TrapActionCounter.h"
#include "battle/traps/TrapAudioController.h"
#include "battle/traps/TrapDecoController.h"
#include "battle/traps/TrapHudEntity.h"
#include "battle/traps/TrapRenderEntity.h"
#include "data/tables/TableMan.h"
#include "engine/core/Object.h"
#include "engine/io/Json.h"
#include "engine/io/Resources.h"
#include "engine/testing/Harness.h"
#include "support/GameWorld.h"

namespace traptest {

inline std::filesystem::path FixtureTables() {
    return engine::testing::FixturesDir() / "tables" / "Tables";
}

inline engine::Json ReadFixture(const std::string& table) {
    std::ifstream in(FixtureTables() / (table + ".json"), std::ios::binary);
    return engine::Json::parse(in);
}

// The test traps' skeletons (written by the tests that draw; see TrapTemplateTest).
inline constexpr const char* kAnim = "ta_k";
inline constexpr const char* kVariantAnim = "ta_k3";
inline constexpr const char* kSkeleton = "trap_k_a";
inline constexpr const char* kVariantSkeleton = "trap_k_b";

// One test card: its base stats, its two merge steps (level 2 and 3) and the per-level trap rows.
struct CardSpec {
    std::string id;
    engine::Json stats;
    engine::Json merges = engine::Json::array();
    int32_t levels = 1;
    bool flipInEvenFloor = false;
    int32_t manaCost = 4;
};

inline engine::Json Merge(float hp, int32_t ap) {
    return {{"atk", 0},  {"hp", hp},  {"atkSpd", 0},    {"ap", ap},
            {"slow", 0}, {"stun", 0}, {"knockback", 0}, {"frozen", 0}};
}

// "k_wear": Atk 10, MaxHp 100, MaxAp 3, AtkSpd 2; merges: MaxHp +50 % and MaxAp +1, then +100 %
// and +2 (level 3: MaxHp 200, MaxAp 5). "k_rng": Atk 0, RngAtk 7. "k_endless": MaxAp 0.
// "k_flip": FlipInEvenFloor. "k_still": AtkSpd 0.
inline std::vector<CardSpec> Cards() {
    return {
        {"k_wear",
         {{"Atk", 10}, {"MaxHp", 100}, {"MaxAp", 3}, {"AtkSpd", 2}},
         {Merge(50, 1), Merge(100, 2)},
         3},
        {"k_rng", {{"Atk", 0}, {"RngAtk", 7}, {"MaxHp", 10}}},
        {"k_endless", {{"Atk", 5}, {"MaxHp", 10}, {"MaxAp", 0}}},
        {"k_flip", {{"Atk", 5}, {"MaxHp", 10}}, engine::Json::array(), 1, true},
        {"k_still", {{"Atk", 5}, {"MaxHp", 10}, {"AtkSpd", 0}}},
    };
}

// The fixture's Card, CardStat and Trap texts with the test cards added (copies of the fixture's
// first rows with the values above; each trap id is its card id), and its Rules with a refund rate.
inline std::map<std::string, std::string> TableTexts() {
    engine::Json card = ReadFixture("Card");
    engine::Json cardStat = ReadFixture("CardStat");
    engine::Json trap = ReadFixture("Trap");
    const engine::Json cardRow = card["data"]["c001"];
    const engine::Json trapRow = trap["data"]["t001"]["1"];
    for (const CardSpec& spec : Cards()) {
        engine::Json row = cardRow;
        row["id"] = spec.id;
        row["trapId"] = spec.id;
        row["FlipInEvenFloor"] = spec.flipInEvenFloor;
        row["manaCost"] = spec.manaCost;
        row["atkLv"] = 0;
        row["hpLv"] = 0;
        row["atkSpdLv"] = 0;
        card["data"][spec.id] = row;
        cardStat["data"][spec.id] = {{"cardId", spec.id},
                                     {"statCount", spec.stats.size()},
                                     {"stats", spec.stats},
                                     {"merges", spec.merges}};
        engine::Json levels = engine::Json::object();
        for (int32_t lv = 1; lv <= spec.levels; ++lv) {
            engine::Json level = trapRow;
            level["id"] = spec.id;
            level["lv"] = lv;
            level["cardId"] = spec.id;
            level["skinName"] = "lv" + std::to_string(lv);
            level["sfxAction"] = "sfx_action";
            level["sfxDestroy"] = "sfx_destroy";
            level["destroyFx"] = "";
            level["guide"] = spec.flipInEvenFloor ? 1 : 2;  // k_flip shows a build preview, the others a tile
            // A variant skeleton at k_wear's third level, as variant cards of one kind have.
            level["animId"] = spec.id == "k_wear" && lv == 3 ? kVariantAnim : kAnim;
            levels[std::to_string(lv)] = level;
        }
        trap["data"][spec.id] = levels;
    }
    engine::Json trapAnim = ReadFixture("TrapAnim");
    for (const auto& [animId, skeleton] :
         {std::pair{kAnim, kSkeleton}, std::pair{kVariantAnim, kVariantSkeleton}}) {
        engine::Json row = trapAnim["data"]["ta001"];
        row["animId"] = animId;
        row["skeletonData"] = skeleton;
        row["path"] = "Skeletons/Traps";
        trapAnim["data"][animId] = row;
    }
    engine::Json rules = ReadFixture("Rules");
    rules["data"]["refundRate"] = 50;  // percent of the card's cost per merge level
    return {{"Tables/Card", card.dump()},
            {"Tables/CardStat", cardStat.dump()},
            {"Tables/Trap", trap.dump()},
            {"Tables/TrapAnim", trapAnim.dump()},
            {"Tables/Rules", rules.dump()}};
}

// The tables for the life of the object: the texts above, else the fixture's, else the shipped ones.
class TrapTables : public gametest::ScopedTables {
public:
    TrapTables() : ScopedTables(TableTexts(), FixtureTables().parent_path()) {}
};

// Every sound the trap asks for, in order.
class RecordingAudio : public TrapAudioController {
public:
    void PlaySfx(const std::string& soundId) override {
        if (!soundId.empty()) played.push_back(soundId);
    }
    size_t Count(std::string_view soundId) const {
        size_t count = 0;
        for (const std::string& id : played)
            count += id == soundId ? 1 : 0;
        return count;
    }
    std::vector<std::string> played;
};

// The real trap with its outward effects recorded: the merge-level pops, the returns to the pool
// and the hits of its attack event.
class ProbeTrap : public Trap {
public:
    void ShowMergeLvPop() override { pops.push_back(data.mgLv); }
    void attack_hit_01() override { ++hits; }
    std::vector<int32_t> pops;
    int returned = 0;
    int hits = 0;

    // As the pool gives it out again.
    void Reactivate(const std::string& trapId, int32_t atFloor) {
        Owner()->SetActive(true);
        floor = atFloor;
        Activate(TrapData::New(trapId, trapId, nullptr, 1, 1, nullptr), glm::vec3(0.0f));
    }

protected:
    // As the pool takes it back: counted and deactivated.
    void ReturnToPool() override {
        ++returned;
        Owner()->SetActive(false);
    }
};

class TrapWorld : public gametest::GameWorld<TrapTables> {
protected:
    TrapWorld() : GameWorld(Options()) {}

    // A trap object as the template lays it out (without drawing, sensor and HUD controllers),
    // initialised with its id.
    ProbeTrap* MakeTrap(const std::string& trapId = "k_wear") {
        engine::Object* root = engine::Object::Create("Trap_" + trapId);
        auto* trap = root->AddComponent<ProbeTrap>();
        trap->ai = root->AddComponent<TrapAI::TrapAIEntity>();
        trap->action = root->AddComponent<TrapActionCounter>();
        trap->trapAudioController = root->AddComponent<RecordingAudio>();
        trap->render = root->AddComponent<TrapRenderEntity>();
        trap->decoController = engine::Object::Create("deco", root)->AddComponent<TrapDecoController>();
        trap->hud = engine::Object::Create("hud", root)->AddComponent<TrapHudEntity>();
        trap->Init(trapId);
        return trap;
    }
    // Made, then activated at the origin with a new record of its card (card id = trap id).
    ProbeTrap* Activated(const std::string& trapId = "k_wear", int32_t floor = 1, int32_t mgLv = 1) {
        ProbeTrap* trap = MakeTrap(trapId);
        trap->floor = floor;
        trap->Activate(TrapData::New(trapId, trapId, nullptr, 1, mgLv, nullptr), glm::vec3(0.0f));
        return trap;
    }
    static RecordingAudio& Audio(Trap& trap) {
        return static_cast<RecordingAudio&>(*trap.trapAudioController.Get());
    }
    static float Stat(const Trap& trap, STAT stat) { return trap.data.Get(stat); }

    static engine::testing::HarnessOptions Options() {
        engine::testing::HarnessOptions options;
        options.step = 0.0625;  // exact in binary, so charges add up without rounding; below the clamp
        return options;
    }
};

}  // namespace traptest
