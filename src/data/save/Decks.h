// UserData::Decks: the deck pages by page name ("first" ... "fifth"); the current page is the one
// numbered GameCache.deckNo.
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
    int32_t GetPageCount() const { return static_cast<int32_t>(Count()); }

    // Rules.initDeckCount pages, each holding Rules.initDeck.
    void SetStartData() override;
    Record GetDefault(const std::string& /*key*/) const override { return nullptr; }
};

}  // namespace UserData
