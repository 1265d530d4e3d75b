// The battle hand: the deal and the refill under a fixed shuffle seed (order, the pile's tail, the
// refilled slot, one slot at a time), speed x0, finishing the hand, a deck smaller than the hand,
// the affordable-card query and the deck each stage mode plays with.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/Velmora/PoolingSystem/PoolMan.h"
#include "app/pools/PoolFactory.h"
#include "battle/hud/Card.h"
#include "battle/hud/hand/CardDrawHandler.h"
#include "battle/hud/hand/CardSlot.h"
#include "battle/hud/hand/UIHandController.h"
#include "battle/world/GTimer.h"
#include "battle/world/StageMan.h"
#include "data/save/LocalData.h"
#include "data/save/UserDataMan.h"
#include "data/tables/Card.h"
#include "data/tables/Constant.h"
#include "data/tables/Rules.h"
#include "data/tables/TableMan.h"
#include "engine/core/Object.h"
#include "engine/testing/Harness.h"
#include "foundation/DevelopeCommon/Broadcaster.h"

namespace {

using Ids = std::vector<std::string>;

constexpr float kDelay = 1.0f;  // Rules.drawCardGlobalDelay for these tests
// Only the low 16 bits, 0x1234, reach the shuffle, so every hand in these tests is shuffled the
// same way.
constexpr int64_t kTicks = 0x5A5A'0000'1234;

// A hand whose deck the test gives, so the shuffle alone decides the order.
class TestHand : public UI::UIHandController {
public:
    // While this is unset, the real deck lookup of the base class is used.
    std::optional<Ids> deck;
    std::vector<std::string> GetUserDeck() override {
        return deck ? *deck : UI::UIHandController::GetUserDeck();
    }
};

// Fixture with the tables, a card pool, a stage and a hand with a fixed clock. It deals nothing by
// itself: a test calls Start, or fills the slots directly.
class HandTest : public ::testing::Test {
protected:
    HandTest() {
        Tables::TableMan::Load(Tables::RefKind::Client, false);
        // The table is read-only to the game, so the cast is needed to give the tests their own
        // hand size and delay.
        auto& rules = const_cast<Tables::Rules::Data&>(Tables::Rules::Db().data);
        rules.startCardCount = 4;
        rules.drawCardGlobalDelay = kDelay;

        Velmora::PoolingSystem::PoolMan::In()->Init();
        auto* cards = Velmora::PoolingSystem::PoolMan::In()->CreatePool<UI::Card>(
            PoolFactory::CARD, [](const std::string& name, const Velmora::PoolingSystem::PoolParam&) {
                return engine::Object::Create(name)->AddComponent<UI::Card>();
            });
        // One pooled card for each of the four slots.
        cards->Preload("CardTrap", std::nullopt, 4);

        stageMan = engine::Object::Create("stage")->AddComponent<StageMan>();
        stageMan->mode = StageMode::Chapter;

        engine::Object* root = engine::Object::Create("hand");
        hand = root->AddComponent<TestHand>();
        engine::Object* slotTemplate = engine::Object::Create("CardSlot", root);
        slotTemplate->AddComponent<UI::CardSlot>();
        // The template is only there to be copied, so it stays inactive and does not show as a
        // slot of its own.
        slotTemplate->SetActive(false);
        hand->pfSlot = slotTemplate;
        hand->gridSlot = engine::Object::Create("grid", root);
        // A fixed clock makes the shuffle repeatable. It must be set before Init, which shuffles
        // the deck.
        hand->drawer.nowTicks = [] { return kTicks; };
    }
    ~HandTest() override {
        // The hand gives its cards back while the pool still exists, so Fin has to run before
        // DestroyAll.
        if (hand) hand->Fin();
        Velmora::PoolingSystem::PoolMan::In()->DestroyAll();
    }

    void Start(const Ids& deck) {
        // The deck must be in place before Init, which shuffles it and deals the first card at
        // once.
        hand->deck = deck;
        hand->Init();
    }
    // The id in each slot, "" for an empty one.
    Ids Hand() const {
        Ids ids;
        for (UI::Card* card : hand->GetHandCards())
            ids.push_back(card != nullptr ? card->cardId : "");
        return ids;
    }
    // The front of the queue is the next card drawn. The result is a copy, so a pile saved earlier
    // can be compared after later draws.
    Ids Pile() const { return {hand->drawer.drawQueue.begin(), hand->drawer.drawQueue.end()}; }
    // The card leaves the hand as a played card does.
    void Use(int slot) {
        // Recycling the card empties its slot and sends its id to the back of the pile. A failed
        // ASSERT leaves only this helper, not the calling test.
        UI::Card* card = hand->GetHandCard(slot);
        ASSERT_NE(card, nullptr) << "slot " << slot;
        card->Recycle();
    }
    size_t Errors() { return harness.LogLines().Count(engine::LogLevel::Error); }

    // Declared first, so it exists before the constructor body creates objects and is destroyed
    // after the other members.
    engine::testing::Harness harness;  // 1/60 s frames
    StageMan* stageMan = nullptr;
    engine::Ref<TestHand> hand;
};

// The ids are in ascending order, which the permutation check relies on when it compares a sorted
// shuffle with this deck.
const Ids kDeck = {"c001", "c002", "c003", "c004", "c005", "c006", "c007", "c008"};

TEST(CardDrawHandlerTest, TheOrderDependsOnlyOnTheLowSixteenBitsOfTheClock) {
    auto orderAt = [](int64_t ticks) {
        CardDrawHandler pile;
        pile.nowTicks = [ticks] { return ticks; };
        pile.Init(kDeck);
        // The order is copied before Fin, so it does not depend on what Fin leaves behind.
        Ids order = pile.deck;
        pile.Fin();
        return order;
    };
    const Ids base = orderAt(0x1234);
    EXPECT_EQ(orderAt(0x7'0000'1234), base) << "bits above the low 16 do not count";
    // Bit 40 needs the 64-bit shift: shifting a plain int that far would be undefined.
    EXPECT_EQ(orderAt(0x1234 | (int64_t{1} << 40)), base);
    Ids sorted = base;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, kDeck) << "a permutation of the deck";
    bool anyDiffers = false;
    // One of these seeds could happen to give the base order, so it is enough that a single one
    // differs.
    for (int64_t ticks : {0x0001, 0x00ff, 0x8000, 0xffff})
        anyDiffers = anyDiffers || orderAt(ticks) != base;
    EXPECT_TRUE(anyDiffers) << "other seeds give other orders";
}

// After Fin the pile no longer listens for CardRemoved, so the event must be allowed to find no
// receiver.
constexpr auto kAnyone = DevelopeCommon::TypeOfMessage::dontRequireReceiver;

TEST(CardDrawHandlerTest, AnEmptyPileDrawsNothingAndAFinishedPileTakesNoCardBack) {
    engine::testing::Harness harness;
    CardDrawHandler pile;
    // With a single card the shuffle cannot change the outcome, so no clock has to be set.
    pile.Init({"c001"});
    EXPECT_EQ(pile.Draw(), std::optional<std::string>("c001"));
    EXPECT_EQ(pile.Draw(), std::nullopt);
    DevelopeCommon::Broadcaster<std::string>::SendEvent(Constant::Event::CardRemoved, "c001", kAnyone);
    EXPECT_EQ(pile.Draw(), std::optional<std::string>("c001")) << "a removed card goes back";
    pile.Fin();
    DevelopeCommon::Broadcaster<std::string>::SendEvent(Constant::Event::CardRemoved, "c001", kAnyone);
    EXPECT_TRUE(pile.IsEmpty());
}

TEST_F(HandTest, TheDealTakesTheShuffledDeckInOrderAndARefillTakesTheNextCard) {
    Start(kDeck);
    const Ids shuffled = hand->drawer.deck;
    ASSERT_NE(shuffled, kDeck) << "this seed must move cards, or the test shows nothing";
    ASSERT_EQ(hand->slots.size(), 4u);
    EXPECT_EQ(Hand(), (Ids{shuffled[0], "", "", ""})) << "the first card at once";
    harness.StepSeconds(0.05);
    EXPECT_EQ(Hand(), (Ids{shuffled[0], "", "", ""}));
    // 0.15 s have now run, past the second card at 0.1 s but not the third at 0.2 s.
    harness.StepSeconds(0.1);
    EXPECT_EQ(Hand(), (Ids{shuffled[0], shuffled[1], "", ""})) << "0.1 s apart";
    // At 0.4 s in all, the cards due at 0.2 s and 0.3 s have both arrived.
    harness.StepSeconds(0.25);
    EXPECT_EQ(Hand(), (Ids{shuffled[0], shuffled[1], shuffled[2], shuffled[3]}));
    EXPECT_EQ(Pile(), (Ids{shuffled[4], shuffled[5], shuffled[6], shuffled[7]}));

    Use(2);
    EXPECT_EQ(Hand()[2], "");
    EXPECT_EQ(Pile().back(), shuffled[2]) << "the used card goes to the back of the pile";
    harness.StepSeconds(kDelay - 0.1);
    EXPECT_EQ(Hand()[2], "") << "not before the draw delay";
    harness.StepSeconds(0.3);  // the refill starts once the deal's last 0.1 s has run
    EXPECT_EQ(Hand(), (Ids{shuffled[0], shuffled[1], shuffled[4], shuffled[3]}));
    // The refill took the front card, shuffled[4], so the others move up and the used card stays
    // last.
    EXPECT_EQ(Pile(), (Ids{shuffled[5], shuffled[6], shuffled[7], shuffled[2]}));
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(HandTest, TwoEmptySlotsRefillOneByOneLowestFirstEachAfterItsOwnDelay) {
    Start(kDeck);
    // Half a second outlasts the whole deal, so the refill delay counts from the moment the slots
    // are emptied.
    harness.StepSeconds(0.5);
    // Saved before the cards are used. Used cards join at the back, so the first two entries here
    // are still the next two drawn.
    const Ids pile = Pile();
    // Slot 3 is emptied before slot 0, so a refill in order of use would fail the check below.
    Use(3);
    Use(0);
    harness.StepSeconds(kDelay + 0.1);
    Ids now = Hand();
    EXPECT_EQ(now[0], pile[0]) << "the lowest empty slot first";
    EXPECT_EQ(now[3], "") << "the second waits a delay of its own";
    // 1.9 s since the cards were used, just short of two delays. The next step brings it to 2.1 s.
    harness.StepSeconds(kDelay - 0.2);
    EXPECT_EQ(Hand()[3], "");
    harness.StepSeconds(0.2);
    EXPECT_EQ(Hand()[3], pile[1]);
}

TEST_F(HandTest, NothingIsDealtOrRefilledAtSpeedZero) {
    // Set before the deal, so the first card is the only one that does not wait for game time.
    GTimer::In()->SetMode(SpeedMode::x0);
    Start(kDeck);
    harness.StepSeconds(5.0);
    EXPECT_EQ(Hand(), (Ids{hand->drawer.deck[0], "", "", ""})) << "only the card dealt at once";

    GTimer::In()->SetMode(SpeedMode::x1);
    harness.StepSeconds(0.5);
    Use(1);
    GTimer::In()->SetMode(SpeedMode::x0);
    // Ten times the draw delay, so a refill running on real time would show.
    harness.StepSeconds(10.0);
    EXPECT_EQ(Hand()[1], "");
    GTimer::In()->SetMode(SpeedMode::x1);
    harness.StepSeconds(kDelay + 0.1);
    EXPECT_NE(Hand()[1], "");
}

TEST_F(HandTest, FinishingTheHandRecyclesEveryCardAndNoneGoesBackToThePile) {
    Start(kDeck);
    harness.StepSeconds(0.5);
    const Ids pile = Pile();
    // Copied before Fin, which empties the slots and with them the way to reach these cards.
    std::vector<UI::Card*> cards = hand->GetHandCards();
    // A recycled card normally returns to the pile, but here the pile must stay as it was. The
    // fixture calls Fin again at the end, so a second call has to be harmless.
    hand->Fin();
    EXPECT_EQ(Pile(), pile);
    EXPECT_TRUE(hand->slots.empty());
    for (UI::Card* card : cards)
        EXPECT_FALSE(card->Owner()->ActiveSelf()) << "back in the pool";
    harness.StepSeconds(3.0);
    EXPECT_EQ(Pile(), pile) << "no refill after the end";
}

TEST_F(HandTest, ADeckSmallerThanTheHandDealsWhatItHasAndLeavesTheOtherSlotsEmpty) {
    Start({"c001", "c002"});
    harness.StepSeconds(0.5);
    Ids now = Hand();
    EXPECT_EQ(now[2], "");
    EXPECT_EQ(now[3], "");
    // Only the presence of a card is checked, since the shuffle decides which of the two comes
    // first.
    EXPECT_NE(now[0], "");
    EXPECT_NE(now[1], "");
    EXPECT_TRUE(Pile().empty());
    // Several delays pass with an empty pile: the two open slots must keep waiting without logging
    // an error.
    harness.StepSeconds(3 * kDelay);
    const std::string first = Hand()[0];
    // The used card is then the only one in the pile, so it must return, and it goes to slot 0
    // rather than to 2 or 3.
    Use(0);
    harness.StepSeconds(kDelay + 0.1);
    EXPECT_EQ(Hand(), (Ids{first, now[1], "", ""})) << "the card that came back fills the first empty slot";
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(HandTest, TheUsableCardIsTheFirstAffordableAndTheDearerOnesBeforeItSetTheFloor) {
    struct Row {
        const char* id;
        int32_t cost;
    };
    const Row rows[] = {{"c001", 5}, {"c002", 3}, {"c003", 1}};
    for (const Row& row : rows)
        const_cast<Tables::Card::Data*>(Tables::Card::Get(row.id))->manaCost = row.cost;
    // The slots are made without Init, so nothing is dealt and the test decides which card sits
    // where.
    hand->GenerateSlots();
    int32_t floor = UI::UIHandController::kNoCost;
    EXPECT_EQ(hand->GetUsableCard(10, floor), nullptr) << "an empty hand";
    EXPECT_EQ(hand->GetMinimumManaCost(), UI::UIHandController::kNoCost);
    hand->GenerateCard(hand->slots[0].Get(), "c001");
    // Slot 1 stays empty on purpose: the search has to step over a gap.
    hand->GenerateCard(hand->slots[2].Get(), "c002");
    hand->GenerateCard(hand->slots[3].Get(), "c003");

    struct Case {
        int32_t mana;
        const char* expected;  // null for none
        int32_t floor;
    };
    // With 4 mana, c001 at 5 is too dear and sets the floor to 5, then c002 at 3 is taken. With 5
    // mana the exact cost is enough, and the floor keeps its starting 999. With 0 mana nothing
    // fits, and the floor drops to the cheapest cost, 1.
    const Case cases[] = {
        {10, "c001", 999}, {5, "c001", 999}, {4, "c002", 5}, {2, "c003", 3}, {0, nullptr, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mana);
        // The floor is both read and written by the call, so each case starts it afresh. Otherwise
        // a low value from one case would carry over into the next.
        int32_t minCost = UI::UIHandController::kNoCost;
        UI::Card* card = hand->GetUsableCard(c.mana, minCost);
        EXPECT_EQ(card != nullptr ? card->cardId : "none", c.expected != nullptr ? c.expected : "none");
        EXPECT_EQ(minCost, c.floor);
    }
    // The minimum covers the whole hand and takes no account of the mana available.
    EXPECT_EQ(hand->GetMinimumManaCost(), 1);
}

TEST_F(HandTest, TheDeckComesFromTheStageMode) {
    LocalData::In().Open("UserData");
    const Ids page = UserDataMan::data().decks()->GetCurDeckCards();
    // With an empty page, modes with and without a deck would look the same.
    ASSERT_FALSE(page.empty());
    struct Case {
        StageMode mode;
        bool hasDeck;
        const char* log;
    };
    const Case cases[] = {{StageMode::Tutorial, true, nullptr},
                          {StageMode::Chapter, true, nullptr},
                          {StageMode::Defense, true, nullptr},
                          {StageMode::Infinite, true, nullptr},
                          {StageMode::Invasion, false, "the PVP contract crew is not built yet"},
                          {StageMode::None, false, "Wrong mode None"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::ToString(c.mode));
        stageMan->mode = c.mode;
        // The qualified call goes past TestHand's override to the real lookup. Modes without a
        // deck return an empty list.
        EXPECT_EQ(hand->UI::UIHandController::GetUserDeck(), c.hasDeck ? page : Ids{});
        if (c.log != nullptr) {
            EXPECT_TRUE(harness.LogLines().Contains(c.log));
        }
    }
}

}  // namespace
