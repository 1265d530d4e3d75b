// The developer auto-player: what it selects from the hand for the mana there is, how long it waits
// when nothing is affordable, and that it does nothing with its switch off. Also: a run with fixed
// seeds deals the same hand order every time.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "battle/hud/Card.h"
#include "battle/hud/ManaController.h"
#include "battle/hud/hand/CardDrawHandler.h"
#include "battle/hud/hand/CardSlot.h"
#include "battle/hud/hand/UIHandController.h"
#include "battle/hud/panel/Pan_Stage.h"
#include "battle/world/AutoBuilder.h"
#include "battle/world/Logic_Stage.h"
#include "battle/world/StageMan.h"
#include "battle/world/StageWorld.h"
#include "data/tables/AutoSettings.h"
#include "data/tables/TableMan.h"
#include "engine/base/Random.h"
#include "engine/core/Object.h"
#include "engine/io/Json.h"
#include "engine/io/Resources.h"
#include "engine/testing/Harness.h"

namespace {

// Shipped cards with the costs these tests need.
constexpr const char* kDear = "c001";   // cost 7 here
constexpr const char* kMid = "c017";    // cost 4
constexpr const char* kCheap = "c002";  // cost 2

// A stage that opens no interface, so the fixture can attach the mana controller and the panel
// itself.
class BareStage : public StageWorld {
public:
    UI::IUIHolder* OpenUI() override { return nullptr; }
};

class AutoBuilderTest : public ::testing::Test {
protected:
    AutoBuilderTest() {
        // Each table text passes through as loaded except the card table, where one cost is
        // rewritten. A failed load is returned before the parse, since it holds no text to read.
        // The source must be installed before Load below, or the table would be built with the
        // shipped cost.
        Tables::TableMan::SetTextSource([](std::string_view path) -> engine::ResourceResult<std::string> {
            engine::ResourceResult<std::string> text = engine::Resources::LoadText(path);
            if (!text || path != "Tables/Card") return text;
            engine::Json cards = engine::Json::parse(*text);
            cards["data"][kDear]["manaCost"] = 7;
            return cards.dump();
        });
        Tables::TableMan::Load(Tables::RefKind::Client, false);
        settings = AutoSettings::In();
        // The settings are shared beyond this fixture, so the whole record is copied before the
        // switch is turned on. The destructor writes the copy back, which keeps a test that flips
        // the switch from changing the next one.
        if (settings != nullptr) {
            saved = *settings;
            settings->AutoBuilder = true;
        }

        engine::Object* scene = engine::Object::Create("stage");
        stageMan = scene->AddComponent<StageMan>();
        mana = scene->AddComponent<ManaController>();
        mana->Init(0, 10, 1.0f, 0);
        stage = scene->AddComponent<BareStage>();
        // Init receives just the stage, so the mana, the play state and, through the panel, the
        // hand are attached to it before any test starts the builder.
        stage->manaCon = mana;
        stageMan->stage = stage;
        stage->state = StageBase::State::Play;
        auto* panel = engine::Object::Create("panel")->AddComponent<UI::Pan_Stage>();
        hand = engine::Object::Create("hand")->AddComponent<UI::UIHandController>();
        panel->hand = hand;
        stage->uiStage = panel;
        builder = engine::Object::Create("autoBuilder")->AddComponent<AutoBuilder>();
    }
    ~AutoBuilderTest() override {
        // The body of the destructor runs before the harness member is destroyed, so the builder
        // can still be stopped here. The selection lives in the shared Logic_Stage and not in the
        // fixture, so it is dealt with here as well.
        builder->Fin();
        Logic_Stage::In()->InputEmptySpace();
        if (settings != nullptr) *settings = saved;
    }

    // The cards in slot order.
    void Deal(const std::vector<std::string>& ids) {
        // Slots are appended, so a second call would extend the hand instead of replacing it. The
        // order of the ids is the order in which the builder considers the cards.
        for (const std::string& id : ids) {
            auto* slot = engine::Object::Create("slot")->AddComponent<UI::CardSlot>();
            auto* card = engine::Object::Create("card")->AddComponent<UI::Card>();
            card->cardId = id;
            slot->card = card;
            hand->slots.emplace_back(slot);
        }
    }
    static std::string Selected() {
        const UI::Card* card = Logic_Stage::In()->curCard.Get();
        return card != nullptr ? card->cardId : std::string();
    }
    // Adding a half rounds to the nearest frame, so a product that lands just under a whole number
    // does not lose one: 1.5 s gives 90.5, cut to 90 frames.
    void StepSeconds(double seconds) { harness.StepFrames(static_cast<int>(seconds * 60.0 + 0.5)); }

    engine::testing::Harness harness;  // 1/60 s frames
    AutoSettings* settings = nullptr;
    AutoSettings saved;
    StageMan* stageMan = nullptr;
    ManaController* mana = nullptr;
    BareStage* stage = nullptr;
    UI::UIHandController* hand = nullptr;
    AutoBuilder* builder = nullptr;
};

TEST_F(AutoBuilderTest, TheFirstAffordableCardInSlotOrderIsSelectedAndDearerOnesLowerMinCost) {
    Deal({kDear, kMid});
    mana->SetMana(5.0f);
    builder->Init(stage);
    int32_t minCost = 0;
    // With 5 mana the card of cost 7 is passed over and recorded in minCost, then the card of cost
    // 4 is taken. The result is 7 although minCost came in as 0, so the incoming value does not
    // take part in the minimum.
    const UI::Card* card = builder->PlayOnce(minCost);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->cardId, kMid);
    EXPECT_EQ(Selected(), kMid);
    EXPECT_EQ(minCost, 7);
}

TEST_F(AutoBuilderTest, WithTheSwitchOffTheRoutineOnlyWaits) {
    ASSERT_NE(settings, nullptr);
    settings->AutoBuilder = false;
    Deal({kCheap});
    mana->SetMana(5.0f);
    builder->Init(stage);
    StepSeconds(5.0);
    EXPECT_EQ(Selected(), "");

    settings->AutoBuilder = true;  // the same routine takes up the play once the switch is on
    StepSeconds(1.5);
    EXPECT_EQ(Selected(), kCheap);
}

// Both costs exceed 2 mana, so the lower one, 4, becomes the amount to wait for. At 3 mana the
// routine must still hold back, and at 4 it must act within two frames.
TEST_F(AutoBuilderTest, WithEveryCardTooDearItWaitsForTheCheapestCostThenPlaysAtOnce) {
    Deal({kDear, kMid});
    mana->SetMana(2.0f);
    builder->Init(stage);
    int32_t minCost = 0;
    EXPECT_EQ(builder->PlayOnce(minCost), nullptr);
    EXPECT_EQ(minCost, 4);

    StepSeconds(3.0);
    EXPECT_EQ(Selected(), "");
    mana->SetMana(3.0f);
    StepSeconds(3.0);
    EXPECT_EQ(Selected(), "");
    mana->SetMana(4.0f);
    harness.StepFrames(2);  // no term's wait once the mana is there
    EXPECT_EQ(Selected(), kMid);
}

TEST_F(AutoBuilderTest, WithAnEmptyHandItLooksAgainAfterATermInsteadOfWaitingForUnreachableMana) {
    mana->SetMana(10.0f);  // the cap: 999 is never reached
    builder->Init(stage);
    int32_t minCost = 0;
    // An empty hand leaves minCost at its starting value, which has to be told apart from a real
    // cost. Waiting for that much mana would hang the routine even after a card arrives.
    EXPECT_EQ(builder->PlayOnce(minCost), nullptr);
    EXPECT_EQ(minCost, AutoBuilder::kNoCost);

    StepSeconds(2.5);
    Deal({kCheap});  // a card comes back into the hand
    StepSeconds(1.5);
    EXPECT_EQ(Selected(), kCheap);
}

TEST_F(AutoBuilderTest, TheRoutineIdlesWhileTheStageIsNotPlayingAndStopsWithFin) {
    Deal({kCheap});
    mana->SetMana(5.0f);
    stage->state = StageBase::State::End;
    builder->Init(stage);
    StepSeconds(3.0);
    EXPECT_EQ(Selected(), "");

    // The stage returns to Play only after Fin, so an idle routine would now select the card. The
    // empty selection therefore shows that the routine has ended and is not merely waiting.
    builder->Fin();
    stage->state = StageBase::State::Play;
    StepSeconds(3.0);
    EXPECT_EQ(Selected(), "");
}

TEST(AutoPlaySeedTest, FixedSeedsDealTheSameOrderEveryRunAndTheClockOrderOtherwise) {
    const std::vector<std::string> deck = {"c001", "c008", "c004", "c002", "c005", "c006", "c007", "c013"};
    // Each call builds a fresh pile, so equal orders come from the seed and not from state kept in
    // an earlier pile.
    auto dealt = [&deck] {
        CardDrawHandler pile;
        pile.Init(deck);
        return pile.deck;
    };
    engine::Random::FixSeeds(3);
    const std::vector<std::string> first = dealt();
    EXPECT_EQ(CardDrawHandler::LocalNowTicks(), 3);
    EXPECT_EQ(dealt(), first);
    // Only the tick value is compared for the second seed, because two different seeds may still
    // deal the same order.
    engine::Random::FixSeeds(4);
    EXPECT_EQ(CardDrawHandler::LocalNowTicks(), 4);
    engine::Random::UnfixSeeds();
    EXPECT_GT(CardDrawHandler::LocalNowTicks(), 0xffff);  // the clock's 100-ns ticks again
}

}  // namespace
