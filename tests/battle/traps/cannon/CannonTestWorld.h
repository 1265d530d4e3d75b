// The barrel cannon tests' world: the gun tests' stage and still-standing monsters, a harness with
// 1/64 s frames (a barrel covers under half a unit per frame, so its touch is never skipped), the
// fixture tables with the cannon's card, barrel and blast rows of the tests' own, the cannon
// templates as the game registers them, and the "Bullet" and "Skill" pools.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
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
#include "battle/traps/Bullet/BulletFactory.h"
#include "battle/traps/Cannon/CannonTemplates.h"
#include "battle/traps/Cannon/OakBarrelCannon.h"
#include "battle/traps/Cannon/OakBarrelCannonBullet.h"
#include "battle/traps/Cannon/OakBomb.h"
#include "battle/traps/Skill/SkillFactory.h"
#include "battle/traps/TrapFactory.h"
#include "battle/traps/core/TrapTestWorld.h"
#include "battle/traps/gun/GunTestWorld.h"
#include "battle/world/StageHolder.h"
#include "battle/world/StageMan.h"
#include "data/tables/TableMan.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/io/Json.h"
#include "engine/io/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/testing/Harness.h"
#include "support/GameWorld.h"

namespace cannontest {

// idle and stun loop for 1 s; the attack lasts 0.5 s and lobs at 0.25 s; stop plays 0.5 s once.
constexpr const char* kCannonSkeleton = R"({
  "bones": [{"name": "root"}],
  "skins": {"default": {}, "rank_1": {}, "rank_2": {}, "rank_3": {}},
  "animations": {
    "idle": {"duration": 1.0},
    "stun": {"duration": 1.0},
    "stop": {"duration": 0.5},
    "attack": {"duration": 0.5, "events": [{"time": 0.125, "name": "attack_sfx_01"},
                                           {"time": 0.25, "name": "attack_hit_01"}]}
  }
})";
constexpr const char* kAnim = "cn_anim";
constexpr const char* kSkeletonName = "cn_k";
// The cannon card (trap id = card id): Atk 10, AtkSpd 2, so a recharge takes 0.5 s.
constexpr const char* kCannon = "cn_cannon";
constexpr const char* kBarrelRow = "cn_barrel";  // Override, SearchTarget, SameTargetHit, skill kBombRow
constexpr const char* kBombRow = "cn_bomb";      // prefab OakBomb
constexpr const char* kMonster = "cn_mon";
constexpr float kDamage = 10.0f;

inline std::map<std::string, std::string> TableTexts() {
    engine::Json card = traptest::ReadFixture("Card");
    engine::Json cardStat = traptest::ReadFixture("CardStat");
    engine::Json trap = traptest::ReadFixture("Trap");
    engine::Json row = card["data"]["c001"];
    row["id"] = kCannon;
    row["trapId"] = kCannon;
    row["atkLv"] = 0;
    row["hpLv"] = 0;
    row["atkSpdLv"] = 0;
    card["data"][kCannon] = row;
    cardStat["data"][kCannon] = {{"cardId", kCannon},
                                 {"statCount", 3},
                                 {"stats", {{"Atk", kDamage}, {"MaxHp", 100}, {"AtkSpd", 2}}},
                                 {"merges", {traptest::Merge(0, 0), traptest::Merge(0, 0)}}};
    engine::Json levels = engine::Json::object();
    for (int lv = 1; lv <= 3; ++lv) {
        engine::Json level = trap["data"]["t001"]["1"];
        level["id"] = kCannon;
        level["lv"] = lv;
        level["cardId"] = kCannon;
        level["animId"] = kAnim;
        level["skinName"] = "rank_" + std::to_string(lv);
        level["prefabName"] = "OakBarrelCannon";
        level["bulletId"] = kBarrelRow;
        level["skillId"] = "";
        level["buildFx"] = "";
        level["sfxHit"] = "";
        level["sfxInstall"] = "";
        levels[std::to_string(lv)] = level;
    }
    trap["data"][kCannon] = levels;

    engine::Json trapAnim = traptest::ReadFixture("TrapAnim");
    engine::Json anim = trapAnim["data"]["ta001"];
    anim["animId"] = kAnim;
    anim["skeletonData"] = kSkeletonName;
    anim["path"] = "Skeletons/Traps";
    anim["idle"] = "idle";
    anim["attack"] = "attack";
    anim["stop"] = "stop";
    anim["stun"] = "stun";
    trapAnim["data"][kAnim] = anim;

    engine::Json bullet = traptest::ReadFixture("Bullet");
    engine::Json barrel = guntest::ShotRow(kBarrelRow, "OakBarrelCannonBullet", "Override", 1.0f, 2, 2);
    barrel["skillId"] = kBombRow;
    bullet["data"][kBarrelRow] = barrel;

    engine::Json skill = traptest::ReadFixture("Skill");
    skill["data"][kBombRow] = {
        {"id", kBombRow}, {"prefabName", "OakBomb"}, {"burstFx", ""}, {"hitFx", ""}, {"loopSfx", ""}};

    engine::Json monster = traptest::ReadFixture("Monster");
    engine::Json monsterRow = monster["data"]["m1"];
    monsterRow["id"] = kMonster;
    monsterRow["grade"] = 1;
    monsterRow["locate"] = 2;
    monster["data"][kMonster] = monsterRow;
    return {{"Tables/Card", card.dump()},      {"Tables/CardStat", cardStat.dump()},
            {"Tables/Trap", trap.dump()},      {"Tables/TrapAnim", trapAnim.dump()},
            {"Tables/Bullet", bullet.dump()},  {"Tables/Skill", skill.dump()},
            {"Tables/Monster", monster.dump()}};
}

// The tables for the life of the object: the texts above, else the fixture's, else the shipped ones.
class CannonTables : public gametest::ScopedTables {
public:
    CannonTables() : ScopedTables(TableTexts(), traptest::FixtureTables().parent_path()) {}
};

class CannonWorld : public gametest::GameWorld<CannonTables> {
protected:
    static constexpr double kStep = 1.0 / 64.0;  // exact in binary
    static constexpr float kFloorY = 0.0f;

    static engine::testing::HarnessOptions Options() {
        engine::testing::HarnessOptions options;
        options.step = kStep;
        return options;
    }

    CannonWorld() : GameWorld(Options()) {
        const std::filesystem::path root = harness.DataDir() / "assets";
        std::filesystem::create_directories(root / "Skeletons" / "Traps");
        std::ofstream(root / "Skeletons" / "Traps" / (std::string(kSkeletonName) + ".json"))
            << kCannonSkeleton;
        engine::Resources::SetRootOverride(root);

        TemplateRegistry::Register(engine::Templates::Get(), "battle-trap-cannon", CannonTemplates::List());
        TableResourceSource::Install();  // the rows' skeletons and sprites, as the game wires them
        ResourceMan::In()->LoadAllPrefabs("Prefabs");
        PoolBindings::Clear();
        EXPECT_TRUE(BulletFactory::Register());
        EXPECT_TRUE(SkillFactory::Register());
        Velmora::PoolingSystem::PoolMan::In()->Init();
        Fill(PoolFactory::BULLET, "OakBarrelCannonBullet", kBarrelRow, 3);
        Fill(PoolFactory::SKILL, "OakBomb", kBombRow, 2);

        engine::Object* scene = engine::Object::Create("stage");
        holders = scene->AddComponent<StageHolder>();
        holders->bulletHolder = engine::Object::Create("bulletHolder");
        holders->skillHoler = engine::Object::Create("skillHolder");
        holders->fxHolder = engine::Object::Create("fxHolder");
        stageMan = scene->AddComponent<StageMan>();
        stageMan->holders = holders;
        stage = scene->AddComponent<guntest::GunStage>();
        stageMan->stage = stage;
        stage->state = StageBase::State::Play;
    }
    ~CannonWorld() override {
        OutPoolMan::In()->Clear();
        engine::Resources::SetRootOverride(std::nullopt);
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

    // A cannon made by the trap pool's create function, activated at (x, floor) at the merge
    // level and stepped by the stage.
    OakBarrelCannon* MakeCannon(float x = -3.0f, int32_t mgLv = 1) {
        auto* cannon = dynamic_cast<OakBarrelCannon*>(TrapFactory::Create("OakBarrelCannon", kCannon));
        EXPECT_NE(cannon, nullptr);
        if (cannon == nullptr) return nullptr;
        cannon->floor = 1;
        cannon->Activate(TrapData::New(kCannon, kCannon, nullptr, 1, mgLv, nullptr),
                         glm::vec3(x, kFloorY, 0.0f));
        stage->units.emplace_back(cannon);
        return cannon;
    }

    // A monster standing at (x, y): a collider tagged "Monster" on its root, its body 0.5 up.
    guntest::GunMonster* MakeMonster(float x, float y = kFloorY) {
        engine::Object* object = engine::Object::Create(kMonster);
        object->SetTag("Monster");
        object->Tf().SetPosition(glm::vec3(x, y, 0.0f));
        engine::Object::Create("body", object)->Tf().SetLocalPosition(glm::vec3(0.0f, 0.5f, 0.0f));
        object->AddComponent<engine::BoxCollider>(glm::vec2(0.6f, 1.0f), glm::vec2(0.0f, 0.5f));
        auto* monster = object->AddComponent<guntest::GunMonster>();
        monster->id = kMonster;
        stage->units.emplace_back(monster);
        return monster;
    }

    // A barrel from the pool fired at the target from `from` at the level, as the cannon fires.
    OakBarrelCannonBullet* Barrel(Unit* target, glm::vec3 from, int32_t lv = 1) {
        auto* barrel = dynamic_cast<OakBarrelCannonBullet*>(
            PoolFactory::GenerateBullet<>("OakBarrelCannonBullet", holders->bulletHolder.Get()));
        EXPECT_NE(barrel, nullptr);
        if (barrel == nullptr) return nullptr;
        barrel->Init(kBarrelRow);
        Bullet::BulletAffectData affect;
        affect.target = target;
        affect.damage = kDamage;
        affect.lv = lv;
        barrel->Activate(affect, from, glm::vec3(0.0f), Bullet::Dir::left);
        return barrel;
    }

    // Every barrel now in flight.
    std::vector<OakBarrelCannonBullet*> Flying() const {
        std::vector<OakBarrelCannonBullet*> flying;
        engine::Object* holder = holders->bulletHolder.Get();
        for (size_t i = 0; holder != nullptr && i < holder->ChildCount(); ++i) {
            auto* barrel = holder->Child(i)->GetComponent<OakBarrelCannonBullet>();
            if (barrel != nullptr && !barrel->isRecycled()) flying.push_back(barrel);
        }
        return flying;
    }

    StageHolder* holders = nullptr;
    StageMan* stageMan = nullptr;
    guntest::GunStage* stage = nullptr;
};

}  // namespace cannontest
