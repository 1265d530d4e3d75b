// The deck pages of the live save: the current page, new cards joining pages with room, the
// average level and card swaps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/save/SaveTestFixture.h"
#include "data/save/UserDataMan.h"

namespace {

using savetest::SaveTest;
using Cards = std::vector<std::string>;

// Uses the decks inside the live save, because the current page number sits in the cache data and
// the card levels in the owned cards. Tests fill pages, then read them through the current page or
// by deck kind. In this file Cards is a plain list of ids, and the owned-cards part is written
// UserData::Cards.
class DecksTest : public SaveTest {
protected:
    DecksTest() { UserDataMan::data().Open("UserData"); }
    UserData::Decks& Decks() { return *UserDataMan::data().decks(); }
};

TEST_F(DecksTest, ANewPlayerHasTheStartPagesAndTheFirstIsCurrent) {
    EXPECT_EQ(Decks().GetPageCount(), 2);
    EXPECT_EQ(Decks().GetCurDeckCards(), (Cards{"c001", "c002", "c003"}));
    EXPECT_TRUE(Decks().IsEquipped("c002"));
    EXPECT_FALSE(Decks().IsEquipped("c004"));
    EXPECT_EQ(Decks().GetDeck(UserData::DeckKind::third), nullptr);
}

TEST_F(DecksTest, ANewCardJoinsEveryPageWithRoomThatLacksIt) {
    // Three page states are set up: full at eight, seven with one free slot, and a third page that
    // already holds the new card and must not get it twice.
    Decks().GetDeck(UserData::DeckKind::first)->ChangeCards({"a", "b", "c", "d", "e", "f", "g", "h"});
    Decks().GetDeck(UserData::DeckKind::second)->ChangeCards({"a", "b", "c", "d", "e", "f", "g"});
    Decks().AddDeck({"c005"});
    Decks().GetNewCard("c005");
    EXPECT_EQ(Decks().GetDeck(UserData::DeckKind::first)->cards.size(), 8u);  // full
    EXPECT_EQ(Decks().GetDeck(UserData::DeckKind::second)->cards.back(), "c005");
    EXPECT_EQ(Decks().GetDeck(UserData::DeckKind::second)->cards.size(), 8u);
    EXPECT_EQ(Decks().GetDeck(UserData::DeckKind::third)->cards, Cards{"c005"});  // held it already
}

TEST_F(DecksTest, TheAverageLevelDividesTheSumByEight) {
    UserData::Cards& cards = *UserDataMan::data().cards();
    Cards page;
    for (int lv = 1; lv <= 5; ++lv) {
        const std::string id = "c00" + std::to_string(lv);
        cards.AddCard(id, 1);
        // The level is written straight into the stored record, without a level-up.
        cards.Find(id)->get()->lv = lv;
        page.push_back(id);
    }
    Decks().GetCurDeck()->ChangeCards(page);
    // The divisor stays eight with five cards on the page; dividing by five would give 3.
    EXPECT_EQ(Decks().GetCurDeckAverageLv(), 1);  // 15 / 8
    page.push_back("c009");                       // not owned: level 1
    page.push_back("c005");
    Decks().GetCurDeck()->ChangeCards(page);
    // The repeated c005 counts twice: 15 + 1 + 5 = 21.
    EXPECT_EQ(Decks().GetCurDeckAverageLv(), 2);  // 21 / 8
}

TEST_F(DecksTest, SwapsChangeTheFirstSlotOfTheCardOrLogWhenItIsMissing) {
    Decks().GetCurDeck()->ChangeCards({"c001", "c002", "c001"});
    Decks().ChangeCard("c001", "c004");
    EXPECT_EQ(Decks().GetCurDeckCards(), (Cards{"c004", "c002", "c001"}));
    Decks().ChangeCard("c009", "c005");
    EXPECT_TRUE(Logged("요소가 없는 카드를 바꾸려함 요소 못찾음"));
    EXPECT_EQ(Decks().GetCurDeckCards(), (Cards{"c004", "c002", "c001"}));
}

TEST_F(DecksTest, ABoughtPageCopiesTheFirstAndADeckNumberWithoutAPageReadsAsEmpty) {
    // The current page is the first one, so the bought page must show c003 and not the start
    // cards.
    Decks().GetCurDeck()->ChangeCards({"c003"});
    EXPECT_EQ(Decks().AddDeckPage(), 3);
    EXPECT_EQ(Decks().GetDeck(UserData::DeckKind::third)->cards, Cards{"c003"});

    // A number beyond the three pages gives no page, and the list and the average fall back to
    // empty and 0.
    UserDataMan::cacheData()->deckNo = 5;
    EXPECT_EQ(Decks().GetCurDeck(), nullptr);
    EXPECT_TRUE(Decks().GetCurDeckCards().empty());
    EXPECT_EQ(Decks().GetCurDeckAverageLv(), 0);
    EXPECT_TRUE(Logged("deck page 5 does not exist (3 pages)"));
}

}  // namespace
