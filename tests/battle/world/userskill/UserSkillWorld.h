// The user-skill tests' world: the map fixture's grid under a playing stage with a mana pool,
// traps from the "Trap" pool, a treasure pool, a live save (for the deck and owned cards), the
// real perk manager, and stand-ins for the perk units that record what the manager tells them.
// Fixture cards: c001 and c005 build the top trap t001, c002 t002 (both), c003 t003 (bottom).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/PoolObjectFactory.h"
#include "app/ResourceMan.h"
#include "app/TemplateRegistry.h"
#include "app/Velmora/PoolingSystem/PoolMan.h"
#include "app/pools/PoolFactory.h"
#include "battle/hud/ManaController.h"
#include "battle/traps/Actor/BomberMan.h"
#include "battle/traps/Actor/MeteorSpawner.h"
#include "battle/traps/Actor/ReaperSpawner.h"
#include "battle/traps/Actor/Sniper.h"
#include "battle/traps/MergeShot/MergeShotOrbitContainer.h"
#include "battle/traps/Trap.h"
#include "battle/traps/TrapFactory.h"
#include "battle/world/Buff/BuffKinds.h"
#include "battle/world/InGame/Tile.h"
#include "battle/world/Logic_Stage.h"
#include "battle/world/Logic_StageWorld.h"
#include "battle/world/Map/MapTemplates.h"
#include "battle/world/StageHolder.h"
#include "battle/world/StageMan.h"
#include "battle/world/StagePerkListener.h"
#include "battle/world/Treasure.h"
#include "battle/world/TreasureRoom.h"
#include "battle/world/TreasureRoomSpawner.h"
#include "battle/world/UserSkill/BattleUserSkillMan.h"
#include "battle/world/WorldGenerator.h"
#include "battle/world/map/MapTestWorld.h"
#include "battle/world/stage/PlainStage.h"
#include "data/rules/RewardTestFixture.h"
#include "data/rules/RuntimeCacheMan.h"
#include "data/rules/UserMan.h"
#include "data/save/UserDataMan.h"
#include "data/tables/UserSkill.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "foundation/Port.h"

namespace userskilltest {

// What the perk units were told, in order ("Sniper.Init s_snipe", "Meteor.Activate", ...).
inline std::vector<std::string>& Journal() {
    // A static inside an inline function is one object for the whole test program, so doubles and
    // tests share this list. It outlives a test, which is why the fixture's constructor clears it.
    static std::vector<std::string> journal;
    return journal;
}
inline void Note(const std::string& line) {
    Journal().push_back(line);
}

// A pooled trap alive while its object is active (the fixture cards give no hit points).
class PerkTrap : public Trap {
public:
    bool IsActivating() const override { return IsActiveAndEnabled(); }
    void Merge() override {
        // Merging stops at level 3: a trap at 2 goes to 3, and a further merge leaves it there
        // without an error.
        if (data.mgLv < 3) ++data.mgLv;
    }
};

// Each double replaces its unit's behaviour with a journal line, and keeps the numbers it was
// given in fields. A test can thus check both the order of the calls and their values without the
// real unit acting.
class SniperDouble : public Sniper {
public:
    bool IsActivating() const override { return IsActiveAndEnabled(); }
    bool IsFacingRight() const override { return true; }
    void Init(const std::string& unitId) override { Note("Sniper.Init " + unitId); }
    void Activate(glm::vec3 pos) override {
        activatedAt = pos;
        Note("Sniper.Activate");
    }
    void Set(float d, float c) override {
        damage = d;
        coolDown = c;
        Note("Sniper.Set");
    }
    void Fin() override { Note("Sniper.Fin"); }
    // All three parts start at -1, so a unit never activated can be told from one activated at the
    // origin.
    glm::vec3 activatedAt{-1.0f};
    float damage = 0.0f;
    float coolDown = 0.0f;
};

class ReaperDouble : public ReaperSpawner {
public:
    bool IsActivating() const override { return IsActiveAndEnabled(); }
    bool IsFacingRight() const override { return true; }
    void Init(const std::string& unitId) override { Note("Reaper.Init " + unitId); }
    void Activate() override { Note("Reaper.Activate"); }
    void Set(float c, float r) override {
        conHp = c;
        ratio = r;
        Note("Reaper.Set");
    }
    // Reaped monsters go into a list of their own and not into the journal, so a test that
    // compares journal lines sees nothing of them. The pointers are not owned and hold only while
    // the monsters exist.
    void Reap(Monster* monster) override { reaped.push_back(monster); }
    void Fin() override { Note("Reaper.Fin"); }
    float conHp = 0.0f;
    float ratio = 0.0f;
    std::vector<Monster*> reaped;
};

class MeteorDouble : public MeteorSpawner {
public:
    bool IsActivating() const override { return IsActiveAndEnabled(); }
    bool IsFacingRight() const override { return true; }
    void Init(const std::string& unitId) override { Note("Meteor.Init " + unitId); }
    // The three values arrive as damage, then the lower and the upper cooldown; the journal line
    // carries none of them, so tests read the fields.
    void Set(float d, float mn, float mx) override {
        damage = d;
        cdMin = mn;
        cdMax = mx;
        Note("Meteor.Set");
    }
    void Activate() override { Note("Meteor.Activate"); }
    void Fin() override { Note("Meteor.Fin"); }
    float damage = 0.0f;
    float cdMin = 0.0f;
    float cdMax = 0.0f;
};

class BomberDouble : public BomberMan {
public:
    bool IsActivating() const override { return IsActiveAndEnabled(); }
    bool IsFacingRight() const override { return true; }
    void Init(const std::string& unitId) override { Note("Bomber.Init " + unitId); }
    // The position is dropped here, unlike in the sniper's double; only the fact of the call can
    // be checked.
    void Activate(glm::vec3 /*pos*/) override { Note("Bomber.Activate"); }
    void Set(float d, float r) override {
        damage = d;
        range = r;
        Note("Bomber.Set");
    }
    void Fin() override { Note("Bomber.Fin"); }
    float damage = 0.0f;
    float range = 0.0f;
};

class OrbitDouble : public MergeShotOrbitContainer {
public:
    // The shot is copied, so a test can still read it after the caller's own data has gone.
    void Activate(glm::vec3 pos, const Data& shot) override {
        at = pos;
        data = shot;
        Note("Orbit.Activate");
    }
    void OnTrapRemoved() override { Note("Orbit.OnTrapRemoved"); }
    // Empty on purpose of the double: recycling leaves no journal line and runs none of the base
    // class's own work.
    void Recycle() override {}
    glm::vec3 at{0.0f};
    Data data;
};

class UserSkillWorld : public maptest::MapWorld {
protected:
    // The prefix of the perk units' template names; each is registered below as this folder plus
    // the unit's name, such as "Prefabs/Battle/UserSkill/Sniper".
    static constexpr const char* kUnitFolder = "Prefabs/Battle/UserSkill/";

    // withUnits: the perk units' templates and the orbit pool exist (false: as in the game today).
    explicit UserSkillWorld(bool withUnits = true) {
        // This comes before any unit can be created, so lines from an earlier test never mix with
        // this one's.
        Journal().clear();
        Port<BattlePerkListener>::Install(std::make_shared<StagePerkListener>());  // the bus's hand-off
        // A constructor cannot use the ASSERT macros, which return from the function, so a failure
        // here is recorded and the setup goes on.
        EXPECT_TRUE(Buff::RegisterKinds());
        TemplateRegistry::List templates = {
            TrapFactory::Template(
                "Trap_t001", [](engine::Object& root) -> Trap* { return root.AddComponent<PerkTrap>(); }),
            TrapFactory::Template(
                "Trap_t002", [](engine::Object& root) -> Trap* { return root.AddComponent<PerkTrap>(); }),
            TrapFactory::Template(
                "Trap_t003", [](engine::Object& root) -> Trap* { return root.AddComponent<PerkTrap>(); }),
        };
        // Without the units, neither their templates nor the orbit pool further down exists, which
        // lets a test see how the manager copes when they are absent.
        if (withUnits) {
            templates.push_back({std::string(kUnitFolder) + "Sniper",
                                 [](engine::Object& root) { root.AddComponent<SniperDouble>(); }});
            templates.push_back({std::string(kUnitFolder) + "ReaperSpawner",
                                 [](engine::Object& root) { root.AddComponent<ReaperDouble>(); }});
            templates.push_back({std::string(kUnitFolder) + "MeteorSpawner",
                                 [](engine::Object& root) { root.AddComponent<MeteorDouble>(); }});
            templates.push_back({std::string(kUnitFolder) + "BomberMan",
                                 [](engine::Object& root) { root.AddComponent<BomberDouble>(); }});
            templates.push_back({std::string(kUnitFolder) + "MergeShotOrbitContainer",
                                 [](engine::Object& root) { root.AddComponent<OrbitDouble>(); }});
        }
        // Registration and loading come before the pools are filled, because the preloads ask for
        // templates by these names.
        TemplateRegistry::Register(engine::Templates::Get(), "userskill", templates);
        ResourceMan::In()->LoadAllPrefabs("Prefabs");

        auto* pools = Velmora::PoolingSystem::PoolMan::In();
        pools->Init();
        auto* traps = pools->CreatePool<Trap>(PoolFactory::TRAP, &TrapFactory::Create);
        // The pool name and the parameter differ: "Trap_t001" names the template, while plain
        // "t001" is the trap's id. Three of each are made ready, and the names must match those
        // registered above.
        for (const char* id : {"t001", "t002", "t003"})
            traps->Preload(std::string("Trap_") + id, std::string(id), 3);
        // The factory ignores the name and parameter it gets, so every treasure comes from the one
        // map template. It passes on null if that template cannot be instantiated.
        auto* treasures = pools->CreatePool<Treasure>(
            PoolFactory::POOL_OBJ_Treasure,
            [](const std::string& /*name*/, const Velmora::PoolingSystem::PoolParam& /*param*/) -> Treasure* {
                engine::Object* object = engine::Templates::Get().Instantiate(MapTemplates::TREASURE);
                return object != nullptr ? object->GetComponent<Treasure>() : nullptr;
            });
        treasures->Preload(Treasure::TEMPLATE, {}, 3);
        if (withUnits) {
            auto* orbits = pools->CreatePool<MergeShotOrbitContainer>(
                PoolFactory::POOL_OBJ_MergeShotContainer,
                [](const std::string& name, const Velmora::PoolingSystem::PoolParam& param) {
                    return PoolObjectFactory::Create<MergeShotOrbitContainer>(name, param);
                });
            orbits->Preload(MergeShotOrbitContainer::TEMPLATE, {}, 1);
        }

        engine::Object* scene = engine::Object::Create("StageMan");
        stageMan = scene->AddComponent<StageMan>();
        stage = scene->AddComponent<stagetest::PlainStage>();
        stageMan->stage = stage;
        holders = scene->AddComponent<StageHolder>();
        // The four holders are filled through pointers to the fields, so each gets its own object
        // below the scene; a further holder must be added to this list to be set.
        for (engine::Ref<engine::Object>* holder :
             {&holders->skillHoler, &holders->bulletHolder, &holders->etcHolder, &holders->treasureHolder})
            *holder = engine::Object::Create("holder", scene);
        stageMan->holders = holders;
        // The stage has to be playing, since conditions broadcast in another state are not counted
        // for the battle.
        stage->state = StageBase::State::Play;
        mana = scene->AddComponent<ManaController>();
        mana->Init(0, 1000, 0.0f, 0);
        stage->manaCon = mana;
        auto* world = engine::Object::Create("World")->AddComponent<WorldGenerator>();
        // The tile controller comes from the map fixture, so traps are built on that fixture's
        // grid.
        world->tileCon = controller;
        stage->world = world;
        perks = engine::Object::Create("UserSkillMan", scene)->AddComponent<BattleUserSkillMan>();

        // These logic objects are shared by the whole process and outlive a test. They are pointed
        // at this stage, and the current trap and card are cleared so that no earlier selection
        // carries over.
        Logic_Stage::In()->Init(stage);
        Logic_Stage::In()->curTrap = nullptr;
        Logic_Stage::In()->curCard = nullptr;
        Logic_StageWorld::In()->Init(stage);
        RuntimeCacheMan::In()->tutorialInstallFixTarget = nullptr;
        UserMan::In()->rStat = std::make_shared<StatResearch>();
        // The save must be open before SetDeck, which takes the decks from it.
        rewardtest::OpenLiveSave(harness.DataDir(), files);
        SetDeck({"c001", "c003"});
        // The manager starts last, when the stage, mana pool, world, save and deck are all in
        // place.
        perks->Init(stage);
    }
    ~UserSkillWorld() override {
        // The save is closed in the destructor's body, while the file system member it was opened
        // with still exists; members are destroyed only afterwards. The other lines reset shared
        // state that would otherwise reach the next test.
        rewardtest::CloseLiveSave();
        UserMan::In()->rStat = nullptr;
        Logic_Stage::In()->curTrap = nullptr;
        Logic_Stage::In()->curCard = nullptr;
    }

    // A skill row of the tests' own; the effects lists hold one value per level.
    struct Slot {
        // The default of None is what fills the slots a test leaves out.
        USStat stat = USStat::None;
        std::vector<float> effects;
    };
    static Tables::UserSkill::Data& AddRow(const std::string& id, UserSkillKind kind, int32_t maxLv,
                                           std::vector<Slot> slots) {
        Tables::UserSkill::Data row;
        row.id = id;
        row.enId = kind;
        row.maxLv = maxLv;
        // A row has exactly three slots. One given slot is padded with two None slots and empty
        // lists, so the indexes below stay in range; anything after the third is cut off.
        slots.resize(3);
        row.stat_1 = slots[0].stat;
        row.effects_1 = slots[0].effects;
        row.stat_2 = slots[1].stat;
        row.effects_2 = slots[1].effects;
        row.stat_3 = slots[2].stat;
        row.effects_3 = slots[2].effects;
        // The table is handed out as const, and the cast lets a test write into the very table the
        // perk manager reads. The row must be added before its skill is taken, or the id counts as
        // unknown.
        auto& table = const_cast<Tables::UserSkillDataSet&>(Tables::UserSkill::Db()).data;
        table.Set(id, row);
        return *table.Find(id);
    }
    // A skill of one stat with that value at every one of its three levels, taken once.
    void Take(const std::string& id, UserSkillKind kind, USStat stat, float value) {
        // With the same value at each level, the stat does not depend on how often the skill is
        // taken: a value of 4 gives the list 4, 4, 4 and the stat stays 4.
        AddRow(id, kind, 3, {{stat, {value, value, value}}});
        perks->data.AddSkill(id);
    }

    static void SetDeck(const std::vector<std::string>& cards) {
        UserData::Decks* decks = UserDataMan::data().decks();
        ASSERT_NE(decks, nullptr);
        // An existing current deck is changed in place, and one is added only if there is none.
        // The closing check also proves that the added deck became the current one. A failed
        // ASSERT leaves only this function, not the test that called it.
        if (auto deck = decks->GetCurDeck())
            deck->ChangeCards(cards);
        else
            decks->AddDeck(cards);
        ASSERT_EQ(decks->GetCurDeckCards(), cards);
    }

    Trap* Build(InGame::Tile* tile, const std::string& cardId, int32_t lv = 1, int32_t mgLv = 1) {
        // Building goes through the shared stage logic, as in play, so it acts on the stage the
        // constructor gave it. By default both the level and the merge level are 1.
        return Logic_Stage::In()->Build(tile, cardId, lv, mgLv, nullptr);
    }
    bool Listed(const Unit* unit) const {
        // Units are compared by address, so another unit of the same kind does not count as
        // listed.
        for (const auto& entry : stage->units)
            if (entry.Get() == unit) return true;
        return false;
    }
    // Tests pass a telling fragment, such as the id "s_missing", and not the whole message.
    bool Logged(const std::string& text) { return harness.LogLines().Contains(text); }

    rewardtest::CountingFileSystem files;
    // These pointers are filled by the constructor and own nothing; the components belong to the
    // engine objects they were added to.
    StageMan* stageMan = nullptr;
    stagetest::PlainStage* stage = nullptr;
    StageHolder* holders = nullptr;
    ManaController* mana = nullptr;
    BattleUserSkillMan* perks = nullptr;
};

}  // namespace userskilltest
