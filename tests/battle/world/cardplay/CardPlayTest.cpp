// Playing hand cards on tiles: the mana check, merge before build, building from the pool with the
// install perks, the double merge (and its second step on a trap gone meanwhile), and the trash fee.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/ResourceMan.h"
#include "app/TableResourceSource.h"
#include "app/TemplateRegistry.h"
#include "app/Velmora/PoolingSystem/PoolMan.h"
#include "app/pools/PoolFactory.h"
#include "battle/hud/Card.h"
#include "battle/hud/ManaController.h"
#include "battle/traps/Trap.h"
#include "battle/traps/TrapFactory.h"
#include "battle/traps/core/TrapTestWorld.h"
#include "battle/world/InGame/Tile.h"
#include "battle/world/Logic_Stage.h"
#include "battle/world/Logic_StageWorld.h"
#include "battle/world/StageBase.h"
#include "battle/world/StageMan.h"
#include "battle/world/StagePerkListener.h"
#include "battle/world/UserSkillMan.h"
#include "battle/world/map/MapTestWorld.h"
#include "battle/world/stage/PlainStage.h"
#include "data/rules/ConditionKind.h"
#include "data/rules/RewardTestFixture.h"
#include "data/rules/RuntimeCacheMan.h"
#include "data/rules/UserMan.h"
#include "data/tables/Card.h"
#include "data/tables/Constant.h"
#include "data/tables/Rules.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "foundation/DevelopeCommon/Broadcaster.h"
#include "foundation/Port.h"

namespace {

using CardEvents = DevelopeCommon::Broadcaster<std::string>;

using stagetest::PlainStage;

// A pooled trap whose merge only counts and raises the level (no skin to change); alive while
// its object is active (the fixture's cards give no hit points).
class CardTrap : public Trap {
public:
    bool IsActivating() const override { return IsActiveAndEnabled(); }
    void Merge() override {
        ++merges;
        if (data.mgLv < 3) ++data.mgLv;
    }
    int merges = 0;
};

// A kind that finishes itself while it activates, as a one-shot trap may.
class SelfEndingTrap : public CardTrap {
public:
    void Activate(const TrapData& trapData, glm::vec3 pos) override {
        Trap::Activate(trapData, pos);
        Recycle();
    }
};

// The perks the tests switch on; every Merge condition the bus hands the battle is kept.
class CardPerks : public UserSkillMan {
public:
    void OnConditionChanged(const CondiKey& key, uint64_t /*val*/) override {
        if (key.kind == "Merge") merged.push_back(key.target.value_or(""));
    }
    Buff::BuffBase* DoTrDamage(Monster* /*monster*/, Treasure* /*treasure*/) override { return nullptr; }
    Buff::BuffBase* DoTrSlow(Monster* /*monster*/, Treasure* /*treasure*/) override { return nullptr; }
    void PlayEtcSfx(UserSkillKind /*kind*/) override {}
    bool IsLv2Use() override { return lv2; }
    void BuffAtkUp(Trap* trap) override { buffed.push_back(trap); }
    bool DoubleMergeCheck() override { return doubleMerge; }
    void DoMergeManaBonus(Trap* trap) override { manaBonusOn.push_back(trap); }

    bool lv2 = false;
    bool doubleMerge = false;
    std::vector<std::string> merged;  // targets of the Merge conditions, in order
    std::vector<Trap*> buffed;
    std::vector<Trap*> manaBonusOn;
};

// The map fixture's grid (c001 and c005 build the top trap t001, c003 the bottom t003) under a
// playing stage with a mana pool, traps of the "Trap" pool and the perks above.
class CardPlayTest : public maptest::MapWorld {
protected:
    CardPlayTest() {
        TemplateRegistry::Register(
            engine::Templates::Get(), "cardplay",
            {TrapFactory::Template(
                 "Trap_t001", [](engine::Object& root) -> Trap* { return root.AddComponent<CardTrap>(); }),
             TrapFactory::Template("Trap_t003", [](engine::Object& root) -> Trap* {
                 return root.AddComponent<SelfEndingTrap>();
             })});
        TableResourceSource::Install();  // the rows' skeletons and sprites, as the game wires them
        ResourceMan::In()->LoadAllPrefabs("Prefabs");
        auto* pools = Velmora::PoolingSystem::PoolMan::In();
        pools->Init();
        traps = pools->CreatePool<Trap>(PoolFactory::TRAP, &TrapFactory::Create);
        traps->Preload("Trap_t001", std::string("t001"), 1);  // one object: a rebuild reuses it
        traps->Preload("Trap_t003", std::string("t003"), 1);

        engine::Object* object = engine::Object::Create("StageMan");
        manager = object->AddComponent<StageMan>();
        stage = object->AddComponent<PlainStage>();
        manager->stage = stage;
        stage->state = StageBase::State::Play;
        mana = object->AddComponent<ManaController>();
        mana->Init(0, 100, 0.0f, 0);
        stage->manaCon = mana;
        perks = object->AddComponent<CardPerks>();
        Port<BattlePerkListener>::Install(std::make_shared<StagePerkListener>());  // the bus's hand-off
        Logic_Stage::In()->Init(stage);
        Logic_Stage::In()->curTrap = nullptr;
        Logic_Stage::In()->curCard = nullptr;
        Logic_StageWorld::In()->Init(stage);
        RuntimeCacheMan::In()->tutorialInstallFixTarget = nullptr;
        UserMan::In()->rStat = std::make_shared<StatResearch>();
        rewardtest::OpenLiveSave(harness.DataDir(), files);  // the condition bus counts into it
        for (const char* event :
             {Constant::Event::MergeCard, Constant::Event::BuildCard, Constant::Event::TrashCard})
            CardEvents::EnableListener(event, cardListener);
        DevelopeCommon::Broadcaster<>::EnableListener(Constant::Event::ManaChanged, manaListener);
    }
    ~CardPlayTest() override {
        for (const char* event :
             {Constant::Event::MergeCard, Constant::Event::BuildCard, Constant::Event::TrashCard})
            CardEvents::DisableListener(event, cardListener);
        DevelopeCommon::Broadcaster<>::DisableListener(Constant::Event::ManaChanged, manaListener);
        rewardtest::CloseLiveSave();
        RuntimeCacheMan::In()->tutorialInstallFixTarget = nullptr;
        UserMan::In()->rStat = nullptr;
        Logic_Stage::In()->curTrap = nullptr;
        Logic_Stage::In()->curCard = nullptr;
    }

    static void SetCost(const std::string& cardId, int32_t manaCost) {
        const_cast<Tables::Card::Data*>(Tables::Card::Get(cardId))->manaCost = manaCost;
    }
    static Tables::Rules::Data& Rules() { return const_cast<Tables::Rules::Data&>(Tables::Rules::Db().data); }
    bool Play(const std::string& cardId, InGame::Tile* tile) {
        return Logic_StageWorld::In()->UseCardInTile(cardId, tile);
    }
    static CardTrap* Top(const InGame::Tile* tile) {
        return dynamic_cast<CardTrap*>(tile->GetMergePossibleTrap("c001"));
    }
    bool Listed(const Trap* trap) const {
        for (const auto& entry : stage->cUnit.traps)
            if (entry.Get() == trap) return true;
        return false;
    }

    rewardtest::CountingFileSystem files;
    Velmora::PoolingSystem::Pool<Trap>* traps = nullptr;
    StageMan* manager = nullptr;
    PlainStage* stage = nullptr;
    ManaController* mana = nullptr;
    CardPerks* perks = nullptr;
    std::vector<std::string> cardEvents;  // every card id the three card events carried
    DevelopeCommon::Call<std::string> cardListener{[this](std::string card) { cardEvents.push_back(card); }};
    DevelopeCommon::Call<> manaListener{[] {}};
};

TEST_F(CardPlayTest, ACardIsPlayedOnlyWithItsWholeCostInThePool) {
    SetCost("c001", 5);
    InGame::Tile* tile = At(2, 2);
    mana->SetMana(4.9f);
    EXPECT_FALSE(Play("c001", tile));
    EXPECT_FLOAT_EQ(mana->mana(), 4.9f);
    EXPECT_EQ(Top(tile), nullptr);
    EXPECT_TRUE(cardEvents.empty());

    mana->SetMana(5.0f);
    EXPECT_TRUE(Play("c001", tile));
    EXPECT_FLOAT_EQ(mana->mana(), 0.0f);
    EXPECT_NE(Top(tile), nullptr);
    EXPECT_EQ(cardEvents, std::vector<std::string>({"c001"}));
}

TEST_F(CardPlayTest, BuildingTakesAPooledTrapIntoTheSlotAndTheStagesUnits) {
    mana->SetMana(10.0f);
    InGame::Tile* tile = At(2, 2);
    ASSERT_TRUE(Play("c001", tile));
    CardTrap* trap = Top(tile);
    ASSERT_NE(trap, nullptr);
    EXPECT_EQ(trap->data.tile.Get(), tile);
    EXPECT_EQ(trap->data.cardId, "c001");
    EXPECT_EQ(trap->data.mgLv, 1);
    EXPECT_EQ(trap->position(), tile->GetTrapPos(FigureKind::top));
    EXPECT_TRUE(Listed(trap));
    EXPECT_EQ(perks->buffed, std::vector<Trap*>({trap}));  // the attack perk on the new trap
    EXPECT_FLOAT_EQ(mana->mana(), 8.0f);

    // A card needing the taken top slot is refused: silent, nothing spent.
    EXPECT_FALSE(Play("c002", tile));
    EXPECT_FLOAT_EQ(mana->mana(), 8.0f);
}

// The trap holds its tile by Ref: a tile destroyed first reads as none at once, and taking the trap
// off the board afterwards leaves the freed tile alone.
TEST_F(CardPlayTest, ATrapWhoseTileIsGoneReadsNoTileAndStillLeavesTheBoard) {
    mana->SetMana(10.0f);
    InGame::Tile* tile = At(2, 2);
    ASSERT_TRUE(Play("c001", tile));
    CardTrap* trap = Top(tile);
    ASSERT_NE(trap, nullptr);

    engine::Object::Destroy(tile->Owner());
    EXPECT_EQ(trap->data.tile.Get(), nullptr);
    harness.StepFrames(1);  // the tile is freed at the end of the frame
    EXPECT_EQ(trap->data.tile.Get(), nullptr);

    Logic_Stage::In()->RemoveTrap(trap);
    EXPECT_FALSE(Listed(trap));
}

TEST_F(CardPlayTest, TheInstallPerkBuildsAtMergeLevelTwo) {
    perks->lv2 = true;
    Trap* trap = Logic_StageWorld::In()->Install(At(2, 2), "c001", 4);
    ASSERT_NE(trap, nullptr);
    EXPECT_EQ(trap->data.mgLv, 2);
    EXPECT_EQ(trap->data.lv, 4);
}

TEST_F(CardPlayTest, AMatchingTrapTakesTheCardBeforeAFreeSlotEvenAtLevelThree) {
    mana->SetMana(20.0f);
    InGame::Tile* tile = At(2, 2);
    ASSERT_TRUE(Play("c001", tile));
    CardTrap* trap = Top(tile);
    ASSERT_NE(trap, nullptr);
    cardEvents.clear();

    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(Play("c005", tile));  // c005 builds the same trap t001
    EXPECT_EQ(trap->merges, 3);
    EXPECT_EQ(trap->data.mgLv, 3);
    EXPECT_EQ(Top(tile), trap);
    EXPECT_EQ(stage->cUnit.traps.size(), 1u);
    EXPECT_TRUE(tile->IsBuildPossible("c003"));  // the bottom slot stayed free
    EXPECT_EQ(cardEvents, std::vector<std::string>({"c005", "c005", "c005"}));
    EXPECT_EQ(perks->merged, std::vector<std::string>({"t001", "t001", "t001"}));
    EXPECT_FLOAT_EQ(mana->mana(), 20.0f - 2.0f - 3 * 3.0f);
}

TEST_F(CardPlayTest, ADoubleMergeSendsOneEventTwoConditionsAndCostsOnce) {
    mana->SetMana(10.0f);
    InGame::Tile* tile = At(2, 2);
    ASSERT_TRUE(Play("c001", tile));
    CardTrap* trap = Top(tile);
    cardEvents.clear();
    perks->doubleMerge = true;

    ASSERT_TRUE(trap->IsActivating());
    ASSERT_TRUE(Play("c001", tile));
    EXPECT_EQ(trap->merges, 1);
    harness.StepUntil(60, [&] { return trap->merges == 2; });
    harness.StepSeconds(1.0);
    EXPECT_EQ(trap->merges, 2);
    EXPECT_EQ(trap->data.mgLv, 3);
    EXPECT_EQ(cardEvents, std::vector<std::string>({"c001"}));
    EXPECT_EQ(perks->merged, std::vector<std::string>({"t001", "t001"}));
    EXPECT_EQ(perks->manaBonusOn, std::vector<Trap*>({trap, trap}));
    EXPECT_FLOAT_EQ(mana->mana(), 6.0f);
}

TEST_F(CardPlayTest, TheSecondStepOfADoubleMergeLeavesATrapSoldMeanwhile) {
    mana->SetMana(20.0f);
    InGame::Tile* tile = At(2, 2);
    ASSERT_TRUE(Play("c001", tile));
    CardTrap* trap = Top(tile);
    perks->doubleMerge = true;
    ASSERT_TRUE(Play("c001", tile));
    ASSERT_EQ(trap->merges, 1);

    // Sold, and the pool hands the same object out again for a new trap elsewhere.
    Logic_Stage::In()->SellTrap(trap);
    perks->doubleMerge = false;
    InGame::Tile* other = At(3, 3);
    ASSERT_TRUE(Play("c001", other));
    CardTrap* rebuilt = Top(other);
    ASSERT_EQ(rebuilt, trap);
    perks->manaBonusOn.clear();
    const int mergesBefore = rebuilt->merges;
    const int32_t levelBefore = rebuilt->data.mgLv;

    harness.StepSeconds(1.0);
    EXPECT_EQ(rebuilt->merges, mergesBefore);
    EXPECT_EQ(rebuilt->data.mgLv, levelBefore);
    EXPECT_EQ(perks->merged, std::vector<std::string>({"t001"}));
    EXPECT_TRUE(perks->manaBonusOn.empty());
    EXPECT_EQ(Top(tile), nullptr);
}

TEST_F(CardPlayTest, ATrapBackInItsPoolAfterActivatingIsNeitherPlacedNorListed) {
    InGame::Tile* tile = At(2, 2);
    Trap* trap = Logic_Stage::In()->GenTrap(tile, "c003", 1, 1, nullptr);
    ASSERT_NE(trap, nullptr);
    EXPECT_TRUE(trap->isRecycled);
    EXPECT_FALSE(Listed(trap));
    EXPECT_TRUE(tile->IsBuildPossible("c003"));
}

TEST_F(CardPlayTest, TheTutorialsInstallTargetRefusesEveryOtherTile) {
    mana->SetMana(10.0f);
    RuntimeCacheMan::In()->tutorialInstallFixTarget = At(3, 3)->Owner();
    EXPECT_FALSE(Play("c001", At(2, 2)));
    EXPECT_FLOAT_EQ(mana->mana(), 10.0f);
    EXPECT_TRUE(Play("c001", At(3, 3)));
}

TEST_F(CardPlayTest, TheTrashFeeLosesTheWholeResearchReductionAndNeverGoesBelowZero) {
    struct Case {
        int32_t fee;
        float reduce;
        int32_t cost;
    };
    for (const Case& c : std::vector<Case>{{5, 0.0f, 5}, {5, 3.7f, 2}, {3, 3.0f, 0}, {2, 3.7f, 0}}) {
        SCOPED_TRACE(std::to_string(c.fee) + " - " + std::to_string(c.reduce));
        Rules().cardDumpCost = c.fee;
        (*UserMan::In()->rStat)[STAT::R_CardDumpCostReduce] = c.reduce;
        EXPECT_EQ(Logic_Stage::In()->GetCardDumpCost(), c.cost);
    }
}

TEST_F(CardPlayTest, TrashingACardPaysTheFeeOrKeepsTheCard) {
    Rules().cardDumpCost = 3;
    auto* card = engine::Object::Create("card")->AddComponent<UI::Card>();
    card->cardId = "c001";
    int used = 0;
    card->onUse = [&used] { ++used; };

    mana->SetMana(2.0f);
    Logic_Stage::In()->CardDump(card);
    Logic_Stage::In()->CardDump(nullptr);
    EXPECT_EQ(used, 0);
    EXPECT_FLOAT_EQ(mana->mana(), 2.0f);
    EXPECT_TRUE(cardEvents.empty());

    mana->SetMana(3.0f);
    Logic_Stage::In()->CardDump(card);
    EXPECT_EQ(used, 1);
    EXPECT_FLOAT_EQ(mana->mana(), 0.0f);
    EXPECT_EQ(cardEvents, std::vector<std::string>({"c001"}));
}

}  // namespace
