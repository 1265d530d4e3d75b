// UserData::Decks: the deck pages by page name ("first" ... "fifth"); the current page is the one
// numbered GameCache.deckNo of the live save.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/save/Deck.h"
#include "data/save/DicTUD.h"

namespace UserData {

class Decks : public DicTUD<Deck> {
public:
    using DicTUD<Deck>::DicTUD;

    // The DeckKind member name of a page number; the number in decimal when no member has it.
    static std::string GetKey(int32_t kindIdx);
    // The page number of a page name, 0 for a name that is no DeckKind member.
    static int32_t GetNo(std::string_view key);
    // A new page holding a copy of cards, stored under the next page number; returns the page count.
    int32_t AddDeck(const std::vector<std::string>& cards);
    int32_t AddStartDeck();
    // A bought page: a copy of page "first"; returns the page count.
    int32_t AddDeckPage();
    int32_t GetPageCount() const { return static_cast<int32_t>(Count()); }
    // The page of that kind, null when absent.
    Record GetDeck(DeckKind kind) const;

    // The page numbered by the live save's deckNo. A number without a page (or no open save) is
    // logged as an error and gives null; the card list of such a page reads as empty.
    Record GetCurDeck() const;
    std::vector<std::string> GetCurDeckCards() const;
    bool IsEquipped(std::string_view id) const;
    // Deck::ChangeCard on the current page.
    void ChangeCard(const std::string& output, const std::string& input);
    // The sum of the live cards' levels over the current page, divided by 8 in integer division
    // however many cards the page holds.
    int32_t GetCurDeckAverageLv() const;
    // A newly obtained card joins every page (in key order) that has a free slot and lacks it.
    void GetNewCard(const std::string& cardId);

    // Rules.initDeckCount pages, each holding Rules.initDeck.
    void SetStartData() override;
    Record GetDefault(const std::string& /*key*/) const override { return nullptr; }
};

}  // namespace UserData
