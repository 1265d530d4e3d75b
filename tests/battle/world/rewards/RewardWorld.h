// The reward tests' world: a headless harness with the client tables, the drop templates and
// pools (tokens, keys, mana texts, pops, monsters), a chapter stage with a real mana pool under a
// stage manager with the built-in layout, a perk manager whose stats the tests set, and the live
// save of a new player.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/TemplateRegistry.h"
#include "app/Velmora/PoolingSystem/PoolMan.h"
#include "app/pools/PoolFactory.h"
#include "battle/hud/HUD.h"
#include "battle/hud/ManaController.h"
#include "battle/hud/UIDropMana.h"
#include "battle/hud/UIFollowTarget.h"
#include "battle/hud/UIPop.h"
#include "battle/world/BattleEntity.h"
#include "battle/world/BattleLayout.h"
#include "battle/world/DropTemplates.h"
#include "battle/world/Key.h"
#include "battle/world/Logic_Stage.h"
#include "battle/world/Logic_StageWorld.h"
#include "battle/world/Monster.h"
#include "battle/world/MonsterHudHolder.h"
#include "battle/world/StageHolder.h"
#include "battle/world/StageMan.h"
#include "battle/world/StageWorld.h"
#include "battle/world/Token.h"
#include "battle/world/UserSkillMan.h"
#include "data/rules/RewardTestFixture.h"
#include "data/save/UserDataMan.h"
#include "data/tables/Monster.h"
#include "data/tables/Rules.h"
#include "data/tables/TableMan.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/testing/Harness.h"

namespace rewardstest {

// Perk stats as the test sets them; every other perk is absent.
class RewardPerks : public UserSkillMan {
public:
    // This override and the next three are inert: they give back no buff and play no sound.
    void OnConditionChanged(const CondiKey& /*key*/, uint64_t /*val*/) override {}
    Buff::BuffBase* DoTrDamage(Monster* /*monster*/, Treasure* /*treasure*/) override { return nullptr; }
    Buff::BuffBase* DoTrSlow(Monster* /*monster*/, Treasure* /*treasure*/) override { return nullptr; }
    void PlayEtcSfx(UserSkillKind /*kind*/) override {}
    // Looks the stat up without inserting it, as the method is const. A stat no test has set reads
    // as 0, which adds nothing to a sum.
    float GetStat(USStat stat) const override {
        auto found = stats.find(stat);
        return found != stats.end() ? found->second : 0.0f;
    }
    // Tests write here directly. An entry stays until it is overwritten, so a loop over cases must
    // set the stat in every round.
    std::map<USStat, float> stats;
};

// A pop that keeps what it was asked to show.
class RecordingPop : public UI::UIPop {
public:
    // Does not call the base, so no label is needed on the object. A second Bind overwrites the
    // first, leaving only the last text and colour to read.
    void Bind(const std::string& content, engine::Color color) override {
        text = content;
        this->color = color;
    }
    std::string text;
    engine::Color color;
};

// A monster without behaviour: alive while its object is active.
class RewardMonster : public Monster {
public:
    // Switching the object off is enough to take the monster out for rules that ask this.
    bool IsActivating() const override { return IsActiveAndEnabled(); }
    // Swallows state requests, so a rule may ask for one although this monster has no state
    // machine set up.
    void ChangeState(Fsm::State /*state*/, Fsm::StateDataPtr /*data*/, bool /*forceRestart*/) override {}
};

// The constructor builds the whole world and the destructor closes the save, so a derived fixture
// can use the stage, mana and perks from its own constructor on. Tests change table rows through
// Row and Rules, act through the game's logic singletons, and read the result from the stage, the
// pools or the save.
class RewardWorld : public ::testing::Test {
protected:
    // Shared by the table rows, the pool's preload and MakeMonster. A row with another prefabName
    // would not draw on the copies preloaded under this name.
    static constexpr const char* kMonsterTemplate = "QMonster";

    RewardWorld() {
        Tables::TableMan::Load(Tables::RefKind::Client, false);
        // Must come before MakePools, whose preloads instantiate the token, key and mana text
        // templates from this store.
        TemplateRegistry::Register(harness.GetRuntime().TemplateStore(), "drops", DropTemplates::List());
        MakePools();

        engine::Object* scene = engine::Object::Create("stage");
        stageMan = scene->AddComponent<StageMan>();
        stageMan->PrepareScene(BattleLayout::BuiltIn());
        stageMan->mode = StageMode::Chapter;
        stage = scene->AddComponent<StageWorld>();
        // The stage manager must know the stage and the stage its mana pool before the stage is
        // handed to Logic_StageWorld below.
        stageMan->stage = stage;
        mana = scene->AddComponent<ManaController>();
        mana->Init(0, 1000, 0.0f, 0);
        stage->manaCon = mana;
        perks = scene->AddComponent<RewardPerks>();
        // The logic is a singleton while the stage is new for each test, so it has to be bound to
        // this one again.
        Logic_StageWorld::In()->Init(stage);
        rewardtest::OpenLiveSave(harness.DataDir(), files);
    }
    // The body runs before the members are destroyed, so the save closes while its file system and
    // the harness still exist.
    ~RewardWorld() override {
        rewardtest::CloseLiveSave();
    }

    // A design row of the monster table, under its own id.
    static Tables::Monster::Data& Row(const std::string& id) {
        auto& rows = const_cast<Tables::MonsterDataSet&>(Tables::Monster::Db()).data;
        // An existing row comes back as it is, with earlier edits kept; the defaults below are for
        // new ids only. The returned reference is the table's own row, so assigning to it changes
        // what the next spawn reads.
        if (Tables::Monster::Data* row = rows.Find(id)) return *row;
        Tables::Monster::Data row;
        row.id = id;
        row.prefabName = kMonsterTemplate;
        row.prefabSize = 1.0f;
        row.locate = LocateType::land;
        row.hp = 100.0f;
        row.atk = 5.0f;
        row.atkSpd = 1.0f;
        row.movSpd = 1.0f;
        row.weight = 1;
        return rows.Set(id, row);
    }
    static Tables::Rules::Data& Rules() { return const_cast<Tables::Rules::Data&>(Tables::Rules::Db().data); }

    // A monster of the row with its body 1 unit above pos and its mana anchor 2 above.
    RewardMonster* MakeMonster(const std::string& rowId, glm::vec3 pos = glm::vec3(0.0f)) {
        // Bypasses the pool and the spawn rules: the monster is not registered with the stage here
        // and gets no stats, just its row id and a position.
        engine::Object* root = MonsterObject(kMonsterTemplate);
        auto* monster = root->GetComponent<RewardMonster>();
        monster->id = rowId;
        root->Tf().SetPosition(pos);
        return monster;
    }

    // T must be the type the pool was created with, such as Monster rather than RewardMonster. A
    // missing pool also gives 0, so an expected 0 does not prove that the pool exists.
    template <class T>
    static size_t Idle(const char* poolKey, const char* templateName) {
        auto* pool = Velmora::PoolingSystem::PoolMan::In()->FindPool<T>(poolKey);
        return pool != nullptr ? pool->QueueCount(templateName) : 0;
    }
    // Reads the live save, so it is meant for the time between the constructor's open and the
    // destructor's close.
    static int32_t Asset(UserData::AssetKind kind) { return UserDataMan::data().asset()->Get(kind); }

    // The pool's waiting copies are in manaTexts too, so inactive ones are filtered out. The order
    // is that of creation, not of showing.
    std::vector<UI::UIDropMana*> ShownManaTexts() const {
        std::vector<UI::UIDropMana*> shown;
        for (UI::UIDropMana* text : manaTexts)
            if (text->Owner()->ActiveInHierarchy()) shown.push_back(text);
        return shown;
    }

    // Declared before the harness and so destroyed after it, as members go in reverse order.
    rewardtest::CountingFileSystem files;
    mutable engine::testing::Harness harness;
    // These four point to components on the scene object; the fixture does not own or delete them.
    StageMan* stageMan = nullptr;
    StageWorld* stage = nullptr;
    ManaController* mana = nullptr;
    RewardPerks* perks = nullptr;
    std::vector<UI::UIDropMana*> manaTexts;  // every mana text the pool made
    std::vector<RecordingPop*> pops;         // every key pop the pool made

private:
    // Builds the one monster shape used by both MakeMonster and the pool. The anchors are children
    // with local positions, so an unscaled monster at y = 3 has its mana anchor at y = 5.
    static engine::Object* MonsterObject(const std::string& name) {
        engine::Object* root = engine::Object::Create(name);
        engine::Object::Create("body", root)->Tf().SetLocalPosition(glm::vec3(0.0f, 1.0f, 0.0f));
        engine::Object* manaAnchor = engine::Object::Create("mana", root);
        manaAnchor->Tf().SetLocalPosition(glm::vec3(0.0f, 2.0f, 0.0f));
        auto* monster = root->AddComponent<RewardMonster>();
        auto* battle = root->AddComponent<BattleEntity>();
        auto* anchors = root->AddComponent<MonsterHudHolder>();
        // Only the mana anchor is given; a test that needs another one must add it here.
        anchors->SetAnchors(nullptr, nullptr, nullptr, manaAnchor, nullptr);
        // The rules reach the anchors from the monster through battle and then hudHolder, so both
        // links are needed.
        battle->hudHolder = anchors;
        monster->battle = battle;
        return root;
    }

    void MakePools() {
        namespace pooling = Velmora::PoolingSystem;
        pooling::PoolMan* pools = pooling::PoolMan::In();
        pools->Init();
        // The factory ignores the requested name and makes the token template whatever is asked
        // for; the key pool below does the same.
        pools->CreatePool<Token>(PoolFactory::POOL_OBJ_Token,
                                 [](const std::string& /*name*/, const pooling::PoolParam& /*param*/) -> Token* {
                                     engine::Object* made = engine::Templates::Get().Instantiate(DropTemplates::TOKEN);
                                     return made != nullptr ? made->GetComponent<Token>() : nullptr;
                                 })
            ->Preload(Token::TEMPLATE, {}, 4);
        pools->CreatePool<Key>(PoolFactory::POOL_OBJ_Key,
                               [](const std::string& /*name*/, const pooling::PoolParam& /*param*/) -> Key* {
                                   engine::Object* made = engine::Templates::Get().Instantiate(DropTemplates::KEY);
                                   return made != nullptr ? made->GetComponent<Key>() : nullptr;
                               })
            ->Preload(Key::TEMPLATE, {}, 4);
        pools->CreatePool<UI::HUD>(PoolFactory::HUD,
                                   [this](const std::string& name, const pooling::PoolParam& /*param*/) -> UI::HUD* {
                                       engine::Object* made = engine::Templates::Get().Instantiate(DropTemplates::MANA_TEXT);
                                       auto* text = made != nullptr ? made->GetComponent<UI::UIDropMana>() : nullptr;
                                       // This pool can make mana texts alone. Another HUD name
                                       // gets null and is not recorded.
                                       if (text == nullptr || made->Name() != name) return nullptr;
                                       manaTexts.push_back(text);
                                       return text;
                                   })
            ->Preload(UI::UIDropMana::kTemplate, {}, 2);
        pools->CreatePool<UI::UIPop>(PoolFactory::UIPOP,
                                     [this](const std::string& name, const pooling::PoolParam& /*param*/) -> UI::UIPop* {
                                         // Needs no template: whatever the name, a plain object
                                         // with a RecordingPop is made, so the tests can read what
                                         // was shown.
                                         auto* pop = engine::Object::Create(name)->AddComponent<RecordingPop>();
                                         pops.push_back(pop);
                                         return pop;
                                     })
            ->Preload("UIPopKey", {}, 4);
        pools->CreatePool<Monster>(PoolFactory::MONSTER,
                                   [](const std::string& name, const pooling::PoolParam& /*param*/) -> Monster* {
                                       // Built in code under the requested name, so a row's
                                       // prefabName needs no registered template.
                                       return MonsterObject(name)->GetComponent<RewardMonster>();
                                   })
            ->Preload(kMonsterTemplate, {}, 2);
    }
};

}  // namespace rewardstest
