// The trap card of the hand: its face by the mana, the tap selection, the drag areas, the hover
// over tiles and the drop that plays it (or leaves it in the hand).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "battle/hud/card/CardWorld.h"
#include "battle/world/TreasureRoom.h"
#include "data/tables/Card.h"
#include "engine/ui/Button.h"

namespace cardtest {
namespace {

using maptest::TrapDouble;
using Guide = BuildGuide::InputState;

// Drives a dealt trap card through its own pointer and button handlers and checks what comes of it
// in the hand, on the tile and in the mana pool. CardWorld supplies a playing stage with 10 mana,
// and Deal hands out a card whose use callback counts into used. Hit must give a tile its collider
// before a drop can find it, and Standing puts a trap there to merge into. A drag runs begin,
// move, end; the outcome is read from the recorded card events, the selection state and the trap's
// merge count.
class CardDragTest : public CardWorld {};

// The threshold is inclusive: with a cost of 2, IsGrayOn reads false at 1.9 and true at exactly
// 2.0, then false again at 0, so the face follows the mana both ways.
TEST_F(CardDragTest, ACardDearerThanTheManaIsGreyedUntilTheManaReachesItsCost) {
    mana->SetMana(1.0f);
    UI::CardTrap* card = Deal();  // costs 2
    UI::CardView* face = card->cardView.Get();
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->txtCost->text(), "2");
    EXPECT_FALSE(face->IsGrayOn());
    EXPECT_FALSE(card->selector->IsSelected());

    mana->SetMana(1.9f);
    EXPECT_FALSE(face->IsGrayOn());
    mana->SetMana(2.0f);
    EXPECT_TRUE(face->IsGrayOn());
    mana->SetMana(0.0f);
    EXPECT_FALSE(face->IsGrayOn());

    // Back in the pool the card no longer follows the mana.
    card->Recycle();
    // A card still listening would switch to true here, since 5 covers its cost of 2.
    mana->SetMana(5.0f);
    EXPECT_FALSE(face->IsGrayOn());
    // Recycling alone runs the use callback and announces the removal, although nothing was
    // played.
    EXPECT_EQ(used, 1);
    EXPECT_EQ(Events(Constant::Event::CardRemoved), std::vector<std::string>({"c001"}));
}

// The tile is free and takes the pointer, so the missing mana, 1 against a cost of 2, is the one
// thing that stops the drop. Unlike a drop on an unsuitable tile, this refusal raises a notice.
TEST_F(CardDragTest, AGreyedCardCanStillBeDraggedButItsDropIsRefusedForMana) {
    InGame::Tile* tile = Hit(At(2, 2));
    mana->SetMana(1.0f);
    UI::CardTrap* card = Deal();
    DragTo(card, PointerAt(Centre(tile)));
    EXPECT_TRUE(card->Owner()->ActiveSelf());
    EXPECT_FLOAT_EQ(mana->mana(), 1.0f);
    EXPECT_EQ(Notices(), 1u);  // "notice_no_mana"
    EXPECT_EQ(Top(tile), nullptr);
}

TEST_F(CardDragTest, ADropOnATrapOfTheCardsKindMergesPaysAndTakesTheCardOutOfTheHand) {
    // A unit standing on the tile, its collider found first, does not hide the tile.
    engine::Object* unit = engine::Object::Create("unit");
    unit->Tf().SetPosition(glm::vec3(Centre(At(2, 1)), 0.0f));
    AddTapCollider(*unit);
    InGame::Tile* tile = Hit(At(2, 1));
    TrapDouble* trap = Standing(tile);
    UI::CardTrap* card = Deal();
    const engine::PointerEventData e = PointerAt(Centre(tile));
    engine::PointerEventData drag = e;
    card->OnBeginDrag(drag);
    EXPECT_FLOAT_EQ(card->cardView->Alpha(), 0.5f);
    EXPECT_EQ(Logic_Stage::In()->curCard.Get(), card);
    EXPECT_TRUE(card->selector->IsSelected());
    card->OnDrag(drag);
    EXPECT_EQ(tile->buildGuide->lastState(), Guide::enter);  // the tile under the finger
    card->OnEndDrag(drag);

    EXPECT_EQ(trap->merges, 1);
    // 10 mana less the cost of 2.
    EXPECT_FLOAT_EQ(mana->mana(), 8.0f);
    EXPECT_FALSE(card->Owner()->ActiveSelf());
    EXPECT_EQ(used, 1);
    EXPECT_EQ(Events(Constant::Event::MergeCard), std::vector<std::string>({"c001"}));
    EXPECT_EQ(Events(Constant::Event::CardRemoved), std::vector<std::string>({"c001"}));
    EXPECT_EQ(Logic_Stage::In()->curCard.Get(), nullptr);
    ASSERT_FALSE(states.empty());
    // The last change recorded carries no card and the none state, so listeners learn that the
    // drag is over.
    EXPECT_EQ(states.back(), StateChange(nullptr, CardControlState::none));
    EXPECT_FALSE(card->pointData.has_value());
    EXPECT_EQ(Notices(), 0u);
}

TEST_F(CardDragTest, DropsWhereTheCardCannotGoLeaveItInTheHandSilentlyAndKeepTheMana) {
    auto* room = engine::Object::Create("room")->AddComponent<TreasureRoom>();
    struct Case {
        const char* name;
        Map::Coord coord;
        std::function<void(InGame::Tile*)> prepare;
    };
    // Each case takes a tile of its own, because colliders, blocks and traps from earlier rounds
    // stay on the grid. The outline tile needs no preparation: its place at the edge is enough to
    // refuse the card.
    const std::vector<Case> cases = {
        {"blocked", {2, 2}, [](InGame::Tile* t) { t->isBlocked = true; }},
        {"outline", {0, 2}, [](InGame::Tile*) {}},
        {"treasure room", {3, 2}, [room](InGame::Tile* t) { t->socket.trRoom = room; }},
        {"overlapping figure", {4, 2}, [this](InGame::Tile* t) { Standing(t, "t002", "c002"); }},
        {"no tile under the pointer", {1, 2}, [](InGame::Tile*) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InGame::Tile* tile = At(c.coord.x, c.coord.y);
        // The last case leaves its tile without a collider, so the pointer ray meets nothing
        // there.
        if (std::string(c.name) != "no tile under the pointer") Hit(tile);
        c.prepare(tile);
        UI::CardTrap* card = Deal();
        DragTo(card, PointerAt(Centre(tile)));
        EXPECT_TRUE(card->Owner()->ActiveSelf());
        EXPECT_FLOAT_EQ(card->cardView->Alpha(), 1.0f);
        EXPECT_FLOAT_EQ(mana->mana(), 10.0f);
        EXPECT_EQ(used, 0);
        EXPECT_EQ(Top(tile), nullptr);
        card->Recycle();
        // Recycle has just run the use callback, so the count must go back to zero or the next
        // round's check for no use would fail.
        used = 0;
    }
    // Counted once after the loop, so it covers every case: none of these refusals tells the
    // player anything.
    EXPECT_EQ(Notices(), 0u);
    EXPECT_TRUE(Events(Constant::Event::BuildCard).empty());
    EXPECT_TRUE(Events(Constant::Event::MergeCard).empty());
}

// The same tile with a matching trap serves both halves, so each drop would merge if the use kind
// or the lock did not stop it. The lock needs no reset here, as the fixture clears it on both
// ends.
TEST_F(CardDragTest, CardsNotInstalledOnTilesNeverHoverNorInstallAndATutorialLockStopsEveryDrop) {
    InGame::Tile* tile = Hit(At(2, 1));
    TrapDouble* trap = Standing(tile);
    // The row is changed before the deal, so the card is handed out under the new kind.
    CardRow("c001").useKind = UseKind::Instant;
    UI::CardTrap* instant = Deal();
    DragTo(instant, PointerAt(Centre(tile)));
    EXPECT_NE(tile->buildGuide->lastState(), Guide::enter);
    EXPECT_EQ(trap->merges, 0);
    EXPECT_TRUE(instant->Owner()->ActiveSelf());
    EXPECT_FLOAT_EQ(mana->mana(), 10.0f);

    CardRow("c001").useKind = UseKind::Install;
    RuntimeCacheMan::In()->tutorialLockInstall = true;
    UI::CardTrap* locked = Deal();
    DragTo(locked, PointerAt(Centre(tile)));
    EXPECT_EQ(trap->merges, 0);
    EXPECT_TRUE(locked->Owner()->ActiveSelf());
    EXPECT_FLOAT_EQ(mana->mana(), 10.0f);
}

TEST_F(CardDragTest, TheDragAreaSwitchesAtAFifthOfTheScreenHeightAnnouncedOncePerChange) {
    const float edge = 0.2f * ScreenHeight();
    UI::CardTrap* card = Deal();
    engine::PointerEventData start = PointerAtY(1.0f);
    card->OnBeginDrag(start);
    // Traced: 1 announces bottom, edge - 0.5 is silent, edge announces upper, edge + 40 is silent,
    // edge - 0.01 announces bottom, 0 is silent, edge announces upper and its repeat is silent.
    // That makes four events for eight moves.
    for (const float y : {1.0f, edge - 0.5f, edge, edge + 40.0f, edge - 0.01f, 0.0f, edge, edge}) {
        engine::PointerEventData e = PointerAtY(y);
        card->OnDrag(e);
    }
    const std::vector<std::pair<std::string, std::string>> expected = {
        {Constant::Event::CardDragBottomSide, "c001"},
        {Constant::Event::CardDragUpperSide, "c001"},
        {Constant::Event::CardDragBottomSide, "c001"},
        {Constant::Event::CardDragUpperSide, "c001"},
    };
    EXPECT_EQ(cardEvents, expected);
    EXPECT_EQ(card->curDragAreaState, UI::DragAreaState::upper);
    EXPECT_EQ(UI::CardTrap::AreaAt(edge, ScreenHeight()), UI::DragAreaState::upper);
    // The largest float below the edge is already bottom, so the edge itself belongs to the upper
    // area.
    EXPECT_EQ(UI::CardTrap::AreaAt(std::nextafter(edge, 0.0f), ScreenHeight()), UI::DragAreaState::bottom);

    // Moves without a drag in progress are not the card's.
    card->OnEndDrag(start);
    cardEvents.clear();
    // The card was last in the upper area, so this move to the bottom would be announced if the
    // drag were still running.
    engine::PointerEventData stray = PointerAtY(1.0f);
    card->OnDrag(stray);
    EXPECT_TRUE(cardEvents.empty());
}

// Both drags stay in the upper half throughout. If the area were remembered from the first drag,
// the second would see no change and stay silent, giving one event instead of two.
TEST_F(CardDragTest, EveryDragAnnouncesItsFirstAreaSoTheHandPanelFollowsASecondDrag) {
    UI::CardTrap* card = Deal();
    for (int drag = 0; drag < 2; ++drag) {
        engine::PointerEventData up = PointerAtY(0.5f * ScreenHeight());
        card->OnBeginDrag(up);
        card->OnDrag(up);
        card->OnEndDrag(up);
    }
    EXPECT_EQ(Events(Constant::Event::CardDragUpperSide), std::vector<std::string>({"c001", "c001"}));
}

TEST_F(CardDragTest, TappingSelectsTappingAgainDeselectsAndAnotherCardTakesTheFrame) {
    UI::CardTrap* first = Deal();
    UI::CardTrap* second = Deal("c003");
    first->GetComponent<engine::Button>()->onClick.Invoke();  // the card's own button
    EXPECT_TRUE(first->selector->IsSelected());
    EXPECT_EQ(Logic_Stage::In()->curCard.Get(), first);
    // Selecting the second card must also release the first, since only one card can be the
    // stage's current one.
    second->OnBtnClickCard();
    EXPECT_FALSE(first->selector->IsSelected());
    EXPECT_TRUE(second->selector->IsSelected());
    second->OnBtnClickCard();
    EXPECT_FALSE(second->selector->IsSelected());
    EXPECT_EQ(Logic_Stage::In()->curCard.Get(), nullptr);
}

TEST_F(CardDragTest, ASecondBeginDropsTheOldPointerAndAClearedSelectionEndsTheDrag) {
    InGame::Tile* tile = Hit(At(2, 1));
    TrapDouble* trap = Standing(tile);
    UI::CardTrap* card = Deal();
    engine::PointerEventData first = PointerAtY(5.0f);
    first.pointerId = 1;
    card->OnBeginDrag(first);
    engine::PointerEventData second = PointerAt(Centre(tile));
    second.pointerId = 2;
    card->OnBeginDrag(second);
    ASSERT_TRUE(card->pointData.has_value());
    EXPECT_EQ(card->pointData->pointerId, 2);

    Logic_CardController::In()->ClearState();  // the wave clear, for one
    EXPECT_FALSE(card->pointData.has_value());
    EXPECT_FLOAT_EQ(card->cardView->Alpha(), 1.0f);
    EXPECT_FALSE(Hover::In()->IsHovering);
    // The pointer is over a matching trap and the mana suffices, so only the ended drag keeps this
    // from merging.
    card->OnEndDrag(second);  // the drag was over: nothing is played
    EXPECT_EQ(trap->merges, 0);
    EXPECT_TRUE(card->Owner()->ActiveSelf());
}

}  // namespace
}  // namespace cardtest
