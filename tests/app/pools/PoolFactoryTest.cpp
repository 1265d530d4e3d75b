// Which pools each scene gets and what fills them: the scene table, the deck page and the selected
// stage's monsters, the two slot pools, a stage id without a row, unbound keys, and the takes.
#include "app/pools/PoolFactory.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/pools/PoolFixture.h"
#include "data/save/Decks.h"
#include "data/save/UserDataMan.h"
#include "engine/core/Object.h"

namespace {

using engine::Object;
using pooltest::Pooled;
using Velmora::PoolingSystem::PoolMan;

using Keys = std::vector<std::string>;
const Keys kCommon = {"POOL_OBJ_UICURVEDABSORB", "Particle"};
const Keys kLobby = {"POOL_OBJ_UICURVEDABSORB", "Particle", "UISlot"};
const Keys kBattle = {"POOL_OBJ_UICURVEDABSORB",
                      "Particle",
                      "Card",
                      "Trap",
                      "HUD",
                      "Monster",
                      "Bullet",
                      "Skill",
                      "UISlot",
                      "UIPop",
                      "POOL_OBJ_Treasure",
                      "POOL_OBJ_Token",
                      "POOL_OBJ_UIToken",
                      "POOL_OBJ_Key",
                      "POOL_OBJ_GuideRange",
                      "POOL_OBJ_MergeShotContainer",
                      "POOL_OBJ_Trigger"};

class PoolFactoryTest : public pooltest::PoolSetUpTest {
protected:
    // Every key's creations after one CreatePool from an empty registry.
    std::map<std::string, std::vector<std::string>> MadeFor(GameScene scene) {
        PoolMan::In()->DestroyAll();
        made.clear();
        PoolFactory::CreatePool(scene);
        return made;
    }
};

TEST_F(PoolFactoryTest, EachSceneGetsItsSets) {
    struct Case {
        GameScene scene;
        Keys keys;
    };
    const std::vector<Case> cases = {
        {GameScene::None, {}},
        {GameScene::Intro, {}},
        {GameScene::Title, {}},
        {GameScene::Config, {}},
        {static_cast<GameScene>(8), {}},
        {GameScene::Lobby, kLobby},
        {GameScene::Tutorial, kBattle},
        {GameScene::Game, kBattle},
        {GameScene::PvpInvasion, kBattle},
        {GameScene::PvpDefense, kBattle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.scene));
        const auto creations = MadeFor(c.scene);
        EXPECT_EQ(PoolMan::In()->PoolCount(), c.keys.size());
        Keys createdKeys;
        for (const std::string& key : c.keys) {
            EXPECT_TRUE(PoolMan::In()->HasPool(key)) << key;
            if (creations.count(key)) createdKeys.push_back(key);
        }
        EXPECT_EQ(creations.size(), createdKeys.size());  // nothing made outside the scene's pools
    }
    // The tutorial is filled exactly like a chapter battle, and both PVP scenes too.
    const auto game = MadeFor(GameScene::Game);
    EXPECT_EQ(MadeFor(GameScene::Tutorial), game);
    EXPECT_EQ(MadeFor(GameScene::PvpDefense), game);
    EXPECT_EQ(Errors("PoolFactory"), 0u);
}

TEST_F(PoolFactoryTest, LobbyAndBattleFillTheirOwnSlotPool) {
    struct Case {
        GameScene scene;
        size_t reward, ranking, cheat;
        size_t slotInstances;
    };
    for (const Case& c : {Case{GameScene::Lobby, 12, 100, 20, 469}, Case{GameScene::Game, 6, 0, 10, 51}}) {
        SCOPED_TRACE(engine::EnumName(c.scene));
        const auto creations = MadeFor(c.scene);
        EXPECT_EQ(Idle("UISlot", "UISlotReward"), c.reward);
        EXPECT_EQ(Idle("UISlot", "UISlotRanking"), c.ranking);
        EXPECT_EQ(Idle("UISlot", "UISlotCheat"), c.cheat);
        EXPECT_EQ(creations.at("UISlot").size(), c.slotInstances);
        // Common to both: 45 flying icons and three of each pooled effect row.
        EXPECT_EQ(creations.at("POOL_OBJ_UICURVEDABSORB").size(), 45u);
        EXPECT_EQ(Idle("Particle", "Fx_Two"), 6u);   // two pooled rows share the template
        EXPECT_EQ(Idle("Particle", "Fx_Cold"), 0u);  // not pooled
    }
}

// Rows that share a template fill one queue; growth uses the first row's parameter.
TEST_F(PoolFactoryTest, RowsSharingATemplateFillOneQueueWithTheFirstParameter) {
    const auto creations = MadeFor(GameScene::Lobby);
    EXPECT_EQ(creations.at("Particle"),
              (std::vector<std::string>{"Fx_Two:fx_two", "Fx_Two:fx_two", "Fx_Two:fx_two", "Fx_Loop:fx_loop",
                                        "Fx_Loop:fx_loop", "Fx_Loop:fx_loop", "Fx_Two:fx_two_again",
                                        "Fx_Two:fx_two_again", "Fx_Two:fx_two_again"}));
    for (int i = 0; i < 7; ++i)
        ASSERT_NE(PoolMan::In()->Get<Pooled>("Particle", "Fx_Two", nullptr), nullptr);
    EXPECT_EQ(made.at("Particle").back(), "Fx_Two:fx_two");
}

class PoolFactoryBattleTest : public PoolFactoryTest {
protected:
    PoolFactoryBattleTest() {
        UserDataMan::cacheData()->deckNo = 1;
        UserData::Decks* decks = UserDataMan::data().decks();
        if (auto page = decks->GetDeck(UserData::DeckKind::first)) {
            page->cards = {"c002", "c004"};
        } else {
            decks->AddDeck({"c002", "c004"});
        }
    }
};

TEST_F(PoolFactoryBattleTest, AnEquippedTrapCardGetsThreeAndAStageMonsterOnePerAppearancePlusOne) {
    // normal_1_2: waves w_a (groups g1, g2) and w_c (g1); m1 is in g1 twice and in g2 once.
    UserDataMan::cacheData()->stageId = "normal_1_2";
    const auto creations = MadeFor(GameScene::Game);

    // c002 is equipped; c001 and c005 share the trap t001; the magic card c004 has no trap.
    EXPECT_EQ(Idle("Trap", "Trap_t002"), 3u);
    EXPECT_EQ(Idle("Trap", "Trap_t001"), 2u);
    EXPECT_EQ(Idle("Trap", "Trap_t003"), 1u);
    EXPECT_EQ(Idle("Trap", "Trap_t004"), 0u);
    EXPECT_EQ(creations.at("Trap").front(), "Trap_t001:t001");

    struct Monster {
        const char* templateName;
        size_t idle;
    };
    for (const Monster& m : {Monster{"Monster_m1", 6}, Monster{"Monster_m2", 3}, Monster{"Monster_m3", 2},
                             Monster{"Monster_m4", 1}}) {
        SCOPED_TRACE(m.templateName);
        EXPECT_EQ(Idle("Monster", m.templateName), m.idle);
    }
    EXPECT_EQ(creations.at("Monster").front(), "Monster_m1:m1");
    EXPECT_EQ(Errors(""), 0u);
}

// The saved stage comes from the player's file (or a cloud copy): an id without a row must not stop
// the battle's set-up; every monster still gets one instance.
TEST_F(PoolFactoryBattleTest, ASavedStageWithoutARowStillPreloadsEveryMonsterOnce) {
    UserDataMan::cacheData()->stageId = "normal_77_1";
    MadeFor(GameScene::Game);
    EXPECT_EQ(Idle("Monster", "Monster_m1"), 1u);
    EXPECT_EQ(Idle("Monster", "Monster_m4"), 1u);
    EXPECT_TRUE(harness.LogLines().Contains("Wrong Id normal_77_1"));
    EXPECT_EQ(Errors("the saved stage normal_77_1 has no row"), 1u);
    EXPECT_TRUE(PoolMan::In()->HasPool("Bullet"));  // the rest of the set-up went on
}

TEST_F(PoolFactoryTest, AKeyWithoutABindingIsLoggedAndSkipped) {
    PoolBindings::Unbind("Trap");
    MadeFor(GameScene::Game);
    EXPECT_FALSE(PoolMan::In()->HasPool("Trap"));
    EXPECT_TRUE(PoolMan::In()->HasPool("HUD"));
    EXPECT_EQ(Errors("no element kind is bound to the pool Trap (Trap)"), 1u);
    // A second binding of another kind to a bound key is refused.
    struct Other : engine::Component {};
    EXPECT_FALSE(PoolBindings::Bind<Other>("HUD"));
    EXPECT_EQ(Errors("PoolBindings: the pool HUD is bound to"), 1u);
}

TEST_F(PoolFactoryTest, TakesPlaceTheObjectAsTheirTableSays) {
    MadeFor(GameScene::Game);
    Object* parent = Object::Create("Holder");
    parent->Tf().SetPosition({5.0f, 0.0f, 0.0f});

    // Taken without a parent, then placed under the parent with the local placement reset.
    Pooled* trap = PoolFactory::GenerateTrap<Pooled>("Trap_t001", parent);
    ASSERT_NE(trap, nullptr);
    EXPECT_EQ(trap->Owner()->Parent(), parent);
    EXPECT_EQ(trap->Tf().LocalPosition(), glm::vec3(0.0f));
    EXPECT_TRUE(trap->Owner()->ActiveSelf());

    // A monster keeps its world position under its parent.
    Pooled* monster = PoolFactory::GenerateMonster<Pooled>("Monster_m2", parent);
    ASSERT_NE(monster, nullptr);
    EXPECT_EQ(monster->Owner()->Parent(), parent);
    EXPECT_EQ(monster->Tf().Position(), glm::vec3(0.0f));

    // A template the pool never preloaded gives none, with nothing re-parented.
    EXPECT_EQ(PoolFactory::GenerateHUD<Pooled>("NoSuchHud", parent), nullptr);
    EXPECT_EQ(PoolFactory::GenerateAnimObject<Pooled>("MergeArrow", parent), nullptr);  // no set-up makes it
    EXPECT_EQ(parent->ChildCount(), 2u);
}

// A pool may hold a base kind of its template's component: the guide pool holds a guide range.
TEST_F(PoolFactoryTest, TheGuidePoolHandsOutItsRangeAsTheBaseKind) {
    struct GuideKind : engine::Component {};
    struct GuideRangeKind : GuideKind {};
    PoolBindings::Unbind(PoolFactory::POOL_OBJ_GuideRange);
    PoolBindings::Bind<GuideKind>(
        PoolFactory::POOL_OBJ_GuideRange,
        [](const std::string&, const Velmora::PoolingSystem::PoolParam&) -> GuideKind* {
            return Object::Create("made")->AddComponent<GuideRangeKind>();
        });
    MadeFor(GameScene::Game);
    GuideKind* guide = PoolFactory::GenerateGuide<GuideKind>("GuideRange", nullptr);
    ASSERT_NE(dynamic_cast<GuideRangeKind*>(guide), nullptr);
    PoolMan::In()->Put<GuideKind>(PoolFactory::POOL_OBJ_GuideRange, guide);
    EXPECT_EQ(PoolMan::In()->FindPool<GuideKind>(PoolFactory::POOL_OBJ_GuideRange)->QueueCount("GuideRange"),
              1u);
}

}  // namespace
