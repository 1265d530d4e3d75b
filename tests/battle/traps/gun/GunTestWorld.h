// The gun tests' world: a headless harness with 1/16 s frames; the fixture tables with gun cards,
// projectile and monster rows of the tests' own; the gun and projectile templates as the game
// registers them; a "Bullet" pool; a playing stage that steps its units; skeletons with known
// timings; and monsters that record the hits and the state requests they get.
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
#include "battle/traps/Bullet/Bullet.h"
#include "battle/traps/Bullet/BulletFactory.h"
#include "battle/traps/Gun/GunTemplates.h"
#include "battle/traps/Trap.h"
#include "battle/traps/TrapFactory.h"
#include "battle/traps/core/TrapTestWorld.h"
#include "battle/world/AIEntity.h"
#include "battle/world/Fsm/State.h"
#include "battle/world/Monster.h"
#include "battle/world/StageBase.h"
#include "battle/world/StageHolder.h"
#include "battle/world/StageMan.h"
#include "battle/world/Treasure.h"
#include "data/tables/TableMan.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/io/Json.h"
#include "engine/io/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/testing/Harness.h"
#include "support/GameWorld.h"

namespace guntest {

// idle and stun loop for 1 s; one attack animation lasts 0.5 s and shoots at 0.25 s.
constexpr const char* kGunSkeleton = R"({
  "bones": [{"name": "root"}],
  "skins": {"default": {}, "rank_1": {}, "rank_2": {}, "rank_3": {}},
  "animations": {
    "idle": {"duration": 1.0},
    "stun": {"duration": 1.0},
    "attack": {"duration": 0.5, "events": [{"time": 0.125, "name": "attack_sfx_01"},
                                           {"time": 0.25, "name": "attack_hit_01"}]}
  }
})";
constexpr const char* kBeeSkeleton = R"({
  "bones": [{"name": "root"}],
  "skins": {"default": {}, "rank_1": {}, "rank_2": {}, "rank_3": {}},
  "animations": {"attack": {"duration": 0.2}}
})";
constexpr const char* kGunAnim = "gun_anim";
constexpr const char* kGunSkeletonName = "gun_k";

// Card ids (the trap id is the card id). Each has Atk 10 and AtkSpd 2 (a charge takes 0.5 s).
constexpr const char* kMachineGun = "g_mg";   // bursts of 3, 5, 6 shots by merge level
constexpr const char* kTeleportGun = "g_tp";  // teleport chance 100 %, then 0 % at level 2
constexpr const char* kHoneycomb = "g_hc";    // bursts of 2, 3, 3 bees
// Projectile rows: straight shots at 12 units per second, and the bee (spread 0.5 s, curve 2).
constexpr const char* kGunShot = "gun_shot";
constexpr const char* kTeleportShot = "tp_shot";
constexpr const char* kBeeShot = "bee_shot";
// Monster rows by grade (1 normal, 2 rare, 3 boss), all on land.
constexpr const char* kCommon = "mon_g1";
constexpr const char* kRare = "mon_g2";
constexpr const char* kBoss = "mon_g3";

struct GunCard {
    std::string id;
    std::string prefab;
    std::string bulletId;
    std::vector<float> bulletOpt1;  // per merge level
};

inline std::vector<GunCard> Guns() {
    return {{kMachineGun, "MachineGun", kGunShot, {3, 5, 6}},
            {kTeleportGun, "TeleportGun", kTeleportShot, {100, 0, 0}},
            {kHoneycomb, "HoneycombRocket", kBeeShot, {2, 3, 3}}};
}

inline engine::Json ShotRow(const std::string& id, const std::string& prefab, const std::string& moveType,
                            float speed, int loseTarget, int onTrigger) {
    return {{"projID", id},
            {"prefabName", prefab},
            {"moveType", moveType},
            {"speed", speed},
            {"curveHeight", 2.0f},
            {"muzzleFx", ""},
            {"bodyFx", ""},
            {"burstFx", ""},
            {"loseTarget", loseTarget},
            {"onTrigger", onTrigger},
            {"limitDistance", 0},
            {"limitOver", 0},
            {"disappear", 1},
            {"skillId", ""},
            {"sfxFire", ""},
            {"hitSfx", ""}};
}

// The fixture's texts with the guns, their projectiles, their animation row and the monsters added.
inline std::map<std::string, std::string> TableTexts() {
    engine::Json card = traptest::ReadFixture("Card");
    engine::Json cardStat = traptest::ReadFixture("CardStat");
    engine::Json trap = traptest::ReadFixture("Trap");
    const engine::Json cardRow = card["data"]["c001"];
    const engine::Json trapRow = trap["data"]["t001"]["1"];
    for (const GunCard& gun : Guns()) {
        engine::Json row = cardRow;
        row["id"] = gun.id;
        row["trapId"] = gun.id;
        row["atkLv"] = 0;
        row["hpLv"] = 0;
        row["atkSpdLv"] = 0;
        card["data"][gun.id] = row;
        cardStat["data"][gun.id] = {{"cardId", gun.id},
                                    {"statCount", 3},
                                    {"stats", {{"Atk", 10}, {"MaxHp", 100}, {"AtkSpd", 2}}},
                                    {"merges", {traptest::Merge(0, 0), traptest::Merge(0, 0)}}};
        engine::Json levels = engine::Json::object();
        for (int lv = 1; lv <= 3; ++lv) {
            engine::Json level = trapRow;
            level["id"] = gun.id;
            level["lv"] = lv;
            level["cardId"] = gun.id;
            level["animId"] = kGunAnim;
            level["skinName"] = "rank_" + std::to_string(lv);
            level["prefabName"] = gun.prefab;
            level["bulletId"] = gun.bulletId;
            level["bulletOpt1"] = gun.bulletOpt1[static_cast<size_t>(lv - 1)];
            level["actionFx"] = "";
            level["buildFx"] = "";
            level["sfxHit"] = "";
            level["sfxInstall"] = "";
            level["targetableLocate"] = 6;
            level["targetableGrade"] = 14;
            level["targetableWeightLimit"] = 999;
            levels[std::to_string(lv)] = level;
        }
        trap["data"][gun.id] = levels;
    }
    engine::Json trapAnim = traptest::ReadFixture("TrapAnim");
    engine::Json anim = trapAnim["data"]["ta001"];
    anim["animId"] = kGunAnim;
    anim["skeletonData"] = kGunSkeletonName;
    anim["path"] = "Skeletons/Traps";
    trapAnim["data"][kGunAnim] = anim;

    engine::Json bullet = traptest::ReadFixture("Bullet");
    bullet["data"][kGunShot] = ShotRow(kGunShot, "MachineGunBullet", "Linear", 2.0f, 1, 2);
    bullet["data"][kTeleportShot] = ShotRow(kTeleportShot, "TeleportGunBullet", "Linear", 2.0f, 1, 2);
    // The bee hits by arriving only, so its flight is the whole road to its target.
    bullet["data"][kBeeShot] = ShotRow(kBeeShot, "BeeBullet", "Override", 2.0f, 2, 0);

    engine::Json monster = traptest::ReadFixture("Monster");
    const engine::Json monsterRow = monster["data"]["m1"];
    for (const auto& [id, grade] : {std::pair{kCommon, 1}, std::pair{kRare, 2}, std::pair{kBoss, 3}}) {
        engine::Json row = monsterRow;
        row["id"] = id;
        row["grade"] = grade;
        row["locate"] = 2;
        monster["data"][id] = row;
    }
    return {{"Tables/Card", card.dump()},     {"Tables/CardStat", cardStat.dump()},
            {"Tables/Trap", trap.dump()},     {"Tables/TrapAnim", trapAnim.dump()},
            {"Tables/Bullet", bullet.dump()}, {"Tables/Monster", monster.dump()}};
}

// The tables for the life of the object: the texts above, else the fixture's, else the shipped ones.
class GunTables : public gametest::ScopedTables {
public:
    GunTables() : ScopedTables(TableTexts(), traptest::FixtureTables().parent_path()) {}
};

// The carried treasure is what the behaviour says; here the test sets it.
class CarrierAI : public AIEntity {
public:
    Treasure* GetCarriedTreasure() const override { return carried.Get(); }
    engine::Ref<Treasure> carried;
};

struct StateRequest {
    Fsm::State state = Fsm::State::None;
    Fsm::StateDataPtr data;
};

// A monster that stands still, takes every hit without dying (unless the test kills it) and
// records the state requests that reach it while it is activating.
class GunMonster : public Monster {
public:
    bool alive = true;
    std::vector<GD::DamagableData> taken;
    std::vector<StateRequest> requests;

    bool IsActivating() const override { return alive && IsActiveAndEnabled(); }
    bool IsTargetable() const override { return IsActivating(); }
    bool TakeDamage(GD::DamagableData record) override {
        taken.push_back(std::move(record));
        return false;
    }
    void ChangeState(Fsm::State state, Fsm::StateDataPtr data, bool /*forceRestart*/) override {
        if (IsActivating()) requests.push_back({state, std::move(data)});
    }
    void Process() override {}
    void Recycle() override {}
    void Fin() override {}
};

class GunStage : public StageBase {
public:
    UI::IUIHolder* OpenUI() override { return nullptr; }
    int32_t GetMonsterLv(const std::string& /*monsterId*/) override { return 1; }
    std::string GetWaveId() override { return {}; }
    void PickOutTreasure() override {}
};

class GunWorld : public gametest::GameWorld<GunTables> {
protected:
    static constexpr double kStep = 1.0 / 16.0;  // exact in binary, so timings add up without rounding
    static constexpr float kFloorY = 0.0f;

    static engine::testing::HarnessOptions Options() {
        engine::testing::HarnessOptions options;
        options.step = kStep;
        return options;
    }

    GunWorld() : GameWorld(Options()) {
        const std::filesystem::path root = harness.DataDir() / "assets";
        std::filesystem::create_directories(root / "Skeletons" / "Traps");
        std::ofstream(root / "Skeletons" / "Traps" / (std::string(kGunSkeletonName) + ".json"))
            << kGunSkeleton;
        std::ofstream(root / "Skeletons" / "trap_bee.json") << kBeeSkeleton;
        engine::Resources::SetRootOverride(root);

        TemplateRegistry::Register(engine::Templates::Get(), "battle-trap-gun", GunTemplates::List());
        TableResourceSource::Install();  // the rows' skeletons and sprites, as the game wires them
        ResourceMan::In()->LoadAllPrefabs("Prefabs");
        PoolBindings::Clear();
        EXPECT_TRUE(BulletFactory::Register());
        Velmora::PoolingSystem::PoolMan::In()->Init();
        PoolPlan plan;
        plan.key = PoolFactory::BULLET;
        for (const char* prefab : {"MachineGunBullet", "TeleportGunBullet", "BeeBullet"})
            plan.preloads.push_back({prefab, {}, 4});
        if (const PoolBindings::Binding* binding = PoolBindings::Find(PoolFactory::BULLET))
            EXPECT_TRUE(binding->fill(plan));
        else
            ADD_FAILURE() << "no binding for the Bullet pool";

        engine::Object* scene = engine::Object::Create("stage");
        holders = scene->AddComponent<StageHolder>();
        holders->bulletHolder = engine::Object::Create("bulletHolder");
        holders->fxHolder = engine::Object::Create("fxHolder");
        stageMan = scene->AddComponent<StageMan>();
        stageMan->holders = holders;
        stage = scene->AddComponent<GunStage>();
        stageMan->stage = stage;
        stage->state = StageBase::State::Play;
    }
    ~GunWorld() override {
        OutPoolMan::In()->Clear();
        engine::Resources::SetRootOverride(std::nullopt);
    }

    // A gun made by the pool's create function from its template, activated at (x, floor) at the
    // merge level and stepped by the stage.
    template <class Gun>
    Gun* MakeGun(const std::string& cardId, const std::string& prefab, float x = 0.0f, int32_t mgLv = 1) {
        Trap* made = TrapFactory::Create(prefab, cardId);
        auto* gun = dynamic_cast<Gun*>(made);
        EXPECT_NE(gun, nullptr) << prefab;
        if (gun == nullptr) return nullptr;
        gun->floor = 1;
        gun->Activate(TrapData::New(cardId, cardId, nullptr, 1, mgLv, nullptr), glm::vec3(x, kFloorY, 0.0f));
        stage->units.emplace_back(gun);
        return gun;
    }

    // A monster of the row standing at (x, floor): a collider tagged "Monster", its body 0.5 up.
    GunMonster* MakeMonster(const std::string& rowId, float x, bool carriesTreasure = false) {
        engine::Object* object = engine::Object::Create(rowId);
        object->SetTag("Monster");
        object->Tf().SetPosition(glm::vec3(x, kFloorY, 0.0f));
        engine::Object::Create("body", object)->Tf().SetLocalPosition(glm::vec3(0.0f, 0.5f, 0.0f));
        object->AddComponent<engine::BoxCollider>(glm::vec2(0.6f, 1.0f), glm::vec2(0.0f, 0.5f));
        auto* ai = object->AddComponent<CarrierAI>();
        if (carriesTreasure)
            ai->carried = engine::Object::Create("treasure", object)->AddComponent<Treasure>();
        auto* monster = object->AddComponent<GunMonster>();
        monster->id = rowId;
        monster->ai = ai;
        stage->units.emplace_back(monster);
        return monster;
    }

    // Every projectile now in flight (taken from the pool under the bullet holder), in order.
    template <class T = Bullet>
    std::vector<T*> Flying() const {
        std::vector<T*> flying;
        engine::Object* holder = holders->bulletHolder.Get();
        for (size_t i = 0; holder != nullptr && i < holder->ChildCount(); ++i) {
            auto* bullet = holder->Child(i)->GetComponent<T>();
            if (bullet != nullptr && !bullet->isRecycled()) flying.push_back(bullet);
        }
        return flying;
    }

    StageHolder* holders = nullptr;
    StageMan* stageMan = nullptr;
    GunStage* stage = nullptr;
};

}  // namespace guntest
