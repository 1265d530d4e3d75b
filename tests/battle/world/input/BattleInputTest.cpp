// The battle's input rules: selecting hand cards by tap and by drag, taps on tiles, traps and empty
// space, the build guides they switch on the tiles, the one open sell control and what the card
// controller tells the battle UI.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "battle/hud/Card.h"
#include "battle/hud/ManaController.h"
#include "battle/traps/Trap.h"
#include "battle/world/BuildGuide.h"
#include "battle/world/Hover.h"
#include "battle/world/InGame/Tile.h"
#include "battle/world/Logic_CardController.h"
#include "battle/world/Logic_Stage.h"
#include "battle/world/Logic_StageWorld.h"
#include "battle/world/StageBase.h"
#include "battle/world/StageMan.h"
#include "battle/world/WorldGenerator.h"
#include "battle/world/map/MapTestWorld.h"
#include "data/rules/UnlockMan.h"
#include "data/tables/Constant.h"
#include "engine/core/Object.h"
#include "foundation/DevelopeCommon/Broadcaster.h"
#include "battle/world/stage/PlainStage.h"

namespace {

using maptest::TrapDouble;
using StateChange = Logic_CardController::StateChange;
using StateBus = DevelopeCommon::Broadcaster<StateChange>;
using TouchBus = DevelopeCommon::Broadcaster<Trap*>;
using Guide = BuildGuide::InputState;

using stagetest::PlainStage;

// A tile grid from the map fixture (c001 builds the top trap t001 at a cost of 2) under a playing
// stage with a mana pool; the card controller's and the trap taps' announcements are recorded.
class BattleInputTest : public maptest::MapWorld {
protected:
    // Wires stage, world and mana pool by hand before the two Logic objects receive the stage.
    // Those objects are reached through In() and are shared between tests, so the selected card,
    // the touched trap, the control state and the unlock list are reset here; otherwise a test
    // could start with the previous one's selection.
    BattleInputTest() {
        engine::Object* object = engine::Object::Create("StageMan");
        manager = object->AddComponent<StageMan>();
        stage = object->AddComponent<PlainStage>();
        manager->stage = stage;
        stage->state = StageBase::State::Play;
        WorldGenerator* world = object->AddComponent<WorldGenerator>();
        world->tileCon = controller;
        stage->world = world;
        mana = object->AddComponent<ManaController>();
        // The pool starts at 10, which the tests rely on: playing c001 at a cost of 2 leaves 8,
        // and a refused play leaves 10 unless the test set another amount.
        mana->Init(10, 100, 0.0f, 0);
        stage->manaCon = mana;
        Logic_Stage::In()->Init(stage);
        Logic_StageWorld::In()->Init(stage);
        Logic_Stage::In()->curTrap = nullptr;
        Logic_Stage::In()->curCard = nullptr;
        Logic_CardController::In()->curCard = nullptr;
        Logic_CardController::In()->controlState = CardControlState::none;
        UnlockMan::In()->alreadyUnlocks.clear();
        // The resets above write the fields directly and the listeners go on last, so a test's
        // recordings begin with its own first input.
        StateBus::EnableListener(Constant::Event::CardControlState, stateListener);
        TouchBus::EnableListener(Constant::Event::TrapSelected, touchListener);
        DevelopeCommon::Broadcaster<>::EnableListener(Constant::Event::ManaChanged, manaListener);
    }
    ~BattleInputTest() override {
        // The listeners capture this fixture, so they have to come off the buses before its
        // members are destroyed. Left enabled, the next announcement would push into vectors that
        // no longer exist.
        StateBus::DisableListener(Constant::Event::CardControlState, stateListener);
        TouchBus::DisableListener(Constant::Event::TrapSelected, touchListener);
        DevelopeCommon::Broadcaster<>::DisableListener(Constant::Event::ManaChanged, manaListener);
        UnlockMan::In()->alreadyUnlocks.clear();
        Logic_Stage::In()->curTrap = nullptr;
        Logic_Stage::In()->curCard = nullptr;
        Logic_CardController::In()->curCard = nullptr;
    }

    // Gives the card an id and nothing else; it belongs to no hand. Two cards with the same id
    // also share an object name, so tests tell cards apart by pointer.
    UI::Card* NewCard(const std::string& cardId = "c001") {
        auto* card = engine::Object::Create("card_" + cardId)->AddComponent<UI::Card>();
        card->cardId = cardId;
        return card;
    }
    // A trap standing on the tile and registered with the stage, as a built one is.
    TrapDouble* Standing(InGame::Tile* tile, const std::string& trapId = "t001") {
        // The default t001 is the trap that c001 builds, so playing c001 on this tile counts as a
        // merge, which the tests read from the double's merge counter.
        TrapDouble* trap = BuildOn(tile, trapId);
        stage->GenerateUnit(trap);
        return trap;
    }
    // Adds to the shared unlock list, which the fixture empties before and after each test, so
    // selling stays locked unless a test calls this.
    static void UnlockSelling() { UnlockMan::In()->alreadyUnlocks.push_back("sellTrap"); }
    // The guide state and card of every tile, in grid order.
    std::vector<std::pair<Guide, std::string>> Guides() const {
        std::vector<std::pair<Guide, std::string>> all;
        for (const auto& column : controller->tiles)
            for (const auto& tile : column) {
                // Every tile needs a build guide here, as the pointer is used unchecked. The pair
                // holds what the guide was last told, so earlier states are not visible.
                const BuildGuide* guide = tile->buildGuide.Get();
                all.emplace_back(guide->lastState(), guide->lastCardId());
            }
        return all;
    }
    static std::vector<std::pair<Guide, std::string>> AllGuides(Guide state, const std::string& cardId) {
        // Builds WAY_COUNT copies of one pair. Comparing it with Guides() therefore checks the
        // number of tiles too: one tile left in another state, or one tile missing, fails the
        // test.
        return std::vector<std::pair<Guide, std::string>>(TileController::WAY_COUNT, {state, cardId});
    }
    Logic_Stage& input() { return *Logic_Stage::In(); }

    StageMan* manager = nullptr;
    PlainStage* stage = nullptr;
    ManaController* mana = nullptr;
    // Both lists keep the order of arrival and grow over the whole test. A test that cares about a
    // single step clears them just before it, so announcements from its setup do not count.
    std::vector<StateChange> states;
    std::vector<Trap*> touched;
    // The listeners are declared after the vectors they write to, so they are built later and
    // destroyed earlier. They are also complete by the time the constructor body enables them.
    DevelopeCommon::Call<StateChange> stateListener{[this](StateChange change) { states.push_back(change); }};
    DevelopeCommon::Call<Trap*> touchListener{[this](Trap* trap) { touched.push_back(trap); }};
    DevelopeCommon::Call<> manaListener{[] {}};
};

// --- card controller --------------------------------------------------------------------------

TEST_F(BattleInputTest, TheControllerAnnouncesEachAcceptedChangeAndTogglesTheSameCardOff) {
    UI::Card* first = NewCard();
    UI::Card* second = NewCard("c003");
    Logic_CardController& cards = *Logic_CardController::In();
    // Five calls give four announcements. Moving from the first card to the second sends no "none"
    // in between, and switching a card off announces a null card, not the one that was dropped.
    cards.SetCard(first);
    cards.TransitionControlState(CardControlState::selected, first, false);  // no change: silent
    cards.SetCard(second);
    cards.SetCard(second);  // the current card again: off
    cards.SetCard(nullptr);  // forced: said even though nothing is selected
    EXPECT_EQ(states, std::vector<StateChange>({{first, CardControlState::selected},
                                                {second, CardControlState::selected},
                                                {nullptr, CardControlState::none},
                                                {nullptr, CardControlState::none}}));
    EXPECT_EQ(cards.curCard.Get(), nullptr);
    EXPECT_EQ(cards.controlState, CardControlState::none);
}

// --- selection by tap ---------------------------------------------------------------------------

TEST_F(BattleInputTest, TappingAHandCardSelectsItAndShowsItsGuidesTappingAgainDeselects) {
    UI::Card* card = NewCard();
    input().CardSelect(card);
    EXPECT_EQ(input().curCard.Get(), card);
    EXPECT_EQ(Guides(), AllGuides(Guide::hoverOn, "c001"));
    EXPECT_EQ(touched, std::vector<Trap*>({nullptr}));  // any open sell control closes

    input().CardSelect(card);
    EXPECT_EQ(input().curCard.Get(), nullptr);
    EXPECT_EQ(Guides(), AllGuides(Guide::hoverOff, ""));
    // The list was not cleared between the taps, so it shows the full exchange: one "selected" for
    // the first tap and one "none" for the second.
    EXPECT_EQ(states, std::vector<StateChange>(
                          {{card, CardControlState::selected}, {nullptr, CardControlState::none}}));
}

TEST_F(BattleInputTest, TappingEmptySpaceClearsTheSelectionAndStillAnnouncesWithNothingSelected) {
    input().InputEmptySpace();  // nothing selected: the close and the forced clear are still sent
    EXPECT_EQ(touched, std::vector<Trap*>({nullptr}));
    EXPECT_EQ(states, std::vector<StateChange>({{nullptr, CardControlState::none}}));

    UnlockSelling();
    TrapDouble* trap = Standing(At(2, 1));
    // The trap is touched before the card is chosen, so the tap on empty space follows both kinds
    // of input and must leave neither a current trap nor a current card.
    input().TouchTrap(trap);
    UI::Card* card = NewCard();
    input().CardSelect(card);
    // Drops what the trap tap and the card selection announced, so the lists below hold just the
    // messages of the empty tap: one null trap and one "none".
    states.clear();
    touched.clear();
    input().InputEmptySpace();
    EXPECT_EQ(input().curCard.Get(), nullptr);
    EXPECT_EQ(input().curTrap.Get(), nullptr);
    EXPECT_EQ(Logic_CardController::In()->curCard.Get(), nullptr);
    EXPECT_EQ(Guides(), AllGuides(Guide::hoverOff, ""));
    EXPECT_EQ(touched, std::vector<Trap*>({nullptr}));
    EXPECT_EQ(states, std::vector<StateChange>({{nullptr, CardControlState::none}}));
    EXPECT_TRUE(card->Owner()->ActiveSelf());  // deselected, not used
}

// --- taps on tiles ------------------------------------------------------------------------------

TEST_F(BattleInputTest, TappingACardThenATileWithItsTrapPlaysItThere) {
    InGame::Tile* tile = At(2, 1);
    // c001 merges into the t001 already standing here, so a successful play shows up as one merge
    // and not as a new trap.
    TrapDouble* trap = Standing(tile);
    UI::Card* card = NewCard();
    input().CardSelect(card);
    states.clear();

    EXPECT_TRUE(input().InputTile(tile));
    EXPECT_EQ(trap->merges, 1);
    EXPECT_FLOAT_EQ(mana->mana(), 8.0f);  // c001 costs 2
    EXPECT_FALSE(card->Owner()->ActiveSelf());  // used: back to the hand's pool
    EXPECT_EQ(input().curCard.Get(), nullptr);
    EXPECT_EQ(Guides(), AllGuides(Guide::hoverOff, ""));
    EXPECT_EQ(states, std::vector<StateChange>({{nullptr, CardControlState::none}}));

    // The first play cleared the selection, so the same tap now returns false and the merge count
    // stays at 1.
    EXPECT_FALSE(input().InputTile(tile));  // nothing selected any more: nothing played
    EXPECT_EQ(trap->merges, 1);
}

TEST_F(BattleInputTest, ARefusedCardOrNoCardEndsTheSelectionWithoutPlaying) {
    InGame::Tile* tile = At(2, 1);
    TrapDouble* trap = Standing(tile);
    struct Case {
        const char* name;
        float mana;
        InGame::Tile* tile;
    };
    // Each case leaves one reason to refuse. With 1 mana the tile would accept the merge but the
    // cost of 2 is not covered; with 10 mana the cost is covered but the tile is blocked.
    const std::vector<Case> cases = {
        {"short of mana", 1.0f, tile},
        {"blocked tile", 10.0f, At(3, 2)},
    };
    At(3, 2)->isBlocked = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mana->SetMana(c.mana);
        UI::Card* card = NewCard();
        input().CardSelect(card);
        states.clear();
        EXPECT_FALSE(input().InputTile(c.tile));
        EXPECT_EQ(trap->merges, 0);
        // Compared with the case's own amount, so a refusal that still took the cost would fail: 1
        // must stay 1 and 10 must stay 10.
        EXPECT_FLOAT_EQ(mana->mana(), c.mana);
        EXPECT_TRUE(card->Owner()->ActiveSelf());
        EXPECT_EQ(input().curCard.Get(), nullptr);
        EXPECT_EQ(states, std::vector<StateChange>({{nullptr, CardControlState::none}}));
    }
}

TEST_F(BattleInputTest, ACardAlreadyBackInItsPoolIsNotPlayed) {
    InGame::Tile* tile = At(2, 1);
    TrapDouble* trap = Standing(tile);
    UI::Card* card = NewCard();
    input().CardSelect(card);
    // Mana and tile would both allow this play, so the inactive card object is the one thing that
    // stops it. The selection still has to end, although the card was not played.
    card->Owner()->SetActive(false);  // trashed while selected
    EXPECT_FALSE(input().InputTile(tile));
    EXPECT_EQ(trap->merges, 0);
    EXPECT_FLOAT_EQ(mana->mana(), 10.0f);
    EXPECT_EQ(input().curCard.Get(), nullptr);
}

// --- taps on traps ------------------------------------------------------------------------------

TEST_F(BattleInputTest, TappingATrapWithoutACardOpensOnlyItsSellControlWhileSellingIsUnlocked) {
    TrapDouble* first = Standing(At(2, 1));
    TrapDouble* second = Standing(At(3, 1));

    input().TouchTrap(first);  // locked: nothing at all
    EXPECT_TRUE(touched.empty());
    EXPECT_TRUE(states.empty());
    EXPECT_EQ(input().curTrap.Get(), nullptr);

    UnlockSelling();
    input().TouchTrap(first);
    input().TouchTrap(second);  // the first closes before the second opens
    // Each unlocked tap sends a null trap and then the tapped one, even when no control was open
    // before. Two taps give four entries, and the locked tap at the start adds none.
    EXPECT_EQ(touched, std::vector<Trap*>({nullptr, first, nullptr, second}));
    EXPECT_EQ(input().curTrap.Get(), second);

    input().CardSelect(NewCard());  // a card chosen closes the sell control
    EXPECT_EQ(touched.back(), nullptr);
}

TEST_F(BattleInputTest, TappingATrapWithACardPlaysTheCardOnItsTileAndNeverOpensTheSellControl) {
    // With selling unlocked, a trap tap without a card would open the sell control, so its absence
    // below is due to the selected card.
    UnlockSelling();
    TrapDouble* trap = Standing(At(2, 1));
    UI::Card* card = NewCard();
    input().CardSelect(card);
    // Selecting the card has already sent a null trap; it is cleared so that the list shows what
    // the trap tap itself sends.
    touched.clear();
    input().TouchTrap(trap);
    EXPECT_EQ(trap->merges, 1);
    EXPECT_FALSE(card->Owner()->ActiveSelf());
    EXPECT_EQ(input().curTrap.Get(), nullptr);
    // A successful play sends no trap message at all, while the refused play further down sends
    // one null.
    EXPECT_TRUE(touched.empty());

    UI::Card* other = NewCard("c003");  // a bottom trap: no merge with t001
    TrapDouble* full = Standing(At(3, 1), "t002");  // fills its tile: c003 cannot go there
    input().CardSelect(other);
    touched.clear();
    input().TouchTrap(full);
    EXPECT_TRUE(other->Owner()->ActiveSelf());
    EXPECT_EQ(input().curCard.Get(), nullptr);
    EXPECT_EQ(input().curTrap.Get(), nullptr);
    EXPECT_EQ(touched, std::vector<Trap*>({nullptr}));  // refused: the selection ends, nothing opens
}

// --- drags --------------------------------------------------------------------------------------

TEST_F(BattleInputTest, ADragSelectsTheCardUntilItEndsAndTheControllerSaysSo) {
    UnlockSelling();
    TrapDouble* trap = Standing(At(2, 1));
    input().TouchTrap(trap);
    UI::Card* card = NewCard();
    touched.clear();
    states.clear();

    // A drag is reported to two objects: the stage input handles the selection, hover flag and
    // guides, and the card controller announces the state. The test makes both calls itself, at
    // the start and at the end.
    input().BeginDrag(card);
    Logic_CardController::In()->OnBeginDrag(card);
    EXPECT_TRUE(Hover::In()->IsHovering);
    EXPECT_EQ(input().curCard.Get(), card);
    EXPECT_EQ(touched, std::vector<Trap*>({nullptr}));
    EXPECT_EQ(Guides(), AllGuides(Guide::hoverOn, "c001"));
    // Unlike SetCard, beginning a drag with the current card does not toggle it off.
    Logic_CardController::In()->OnBeginDrag(card);  // already the current card: no second word
    EXPECT_EQ(states, std::vector<StateChange>({{card, CardControlState::selected}}));

    // Entering one tile also changes the others: (2, 2) goes to enter, while (3, 2), sampled for
    // the rest, goes to exit.
    input().HoverEnterTile(At(2, 2));
    EXPECT_EQ(At(2, 2)->buildGuide->lastState(), Guide::enter);
    EXPECT_EQ(At(3, 2)->buildGuide->lastState(), Guide::exit);

    input().EndDrag(card->cardId);
    Logic_CardController::In()->OnEndDrag();
    EXPECT_FALSE(Hover::In()->IsHovering);
    EXPECT_EQ(input().curCard.Get(), nullptr);
    EXPECT_EQ(input().curTrap.Get(), nullptr);
    EXPECT_EQ(Guides(), AllGuides(Guide::hoverOff, ""));
    // Stops the test here if nothing was recorded, because back() on an empty vector is undefined.
    // Just the last announcement is compared, so the number sent during the drag's end is left
    // open.
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.back(), StateChange(nullptr, CardControlState::none));
}

}  // namespace
