// The deck pages: page names, the current page and its cards, new cards and a new player's pages.
#include "data/save/Decks.h"

#include <memory>
#include <optional>

#include "data/save/UserDataMan.h"
#include "data/tables/Rules.h"
#include "engine/text/EnumNames.h"
#include "foundation/LogEx.h"

namespace UserData {

std::string Decks::GetKey(int32_t kindIdx) {
    // Numbers outside 1 to 5 have no member name: page 2 is stored under "second", page 6 under
    // "6".
    std::string_view name = engine::EnumName(static_cast<DeckKind>(kindIdx));
    return name.empty() ? std::to_string(kindIdx) : std::string(name);
}

int32_t Decks::GetNo(std::string_view key) {
    std::optional<DeckKind> kind = engine::TryParseEnum<DeckKind>(key);
    return kind ? static_cast<int32_t>(*kind) : 0;
}

int32_t Decks::AddDeck(const std::vector<std::string>& cards) {
    // The next number comes from the page count, so names follow on without gaps while pages are
    // only appended: with two pages stored, the new one becomes "third".
    Set(GetKey(GetPageCount() + 1), std::make_shared<Deck>(cards));
    return GetPageCount();
}

int32_t Decks::AddStartDeck() {
    return AddDeck(Tables::Rules::Db().data.initDeck);
}

int32_t Decks::AddDeckPage() {
    // Without a first page the new one starts empty. AddDeck copies the ids into its own Deck, so
    // later swaps on either page leave the other alone.
    const Record first = Get(GetKey(static_cast<int32_t>(DeckKind::first)));
    return AddDeck(first ? first->cards : std::vector<std::string>());
}

Decks::Record Decks::GetDeck(DeckKind kind) const {
    return Get(GetKey(static_cast<int32_t>(kind)));
}

Decks::Record Decks::GetCurDeck() const {
    const GameCache* cache = UserDataMan::cacheData();
    if (cache == nullptr) {
        LogEx::E(Log::UD, "the current deck page is asked for without an open save");
        return nullptr;
    }
    Record page = Get(GetKey(cache->deckNo));
    if (!page) LogEx::E(Log::UD, "deck page {0} does not exist ({1} pages)", cache->deckNo, GetPageCount());
    return page;
}

std::vector<std::string> Decks::GetCurDeckCards() const {
    // The list is returned by value, so changing it doesn't change the page.
    const Record page = GetCurDeck();
    return page ? page->cards : std::vector<std::string>();
}

bool Decks::IsEquipped(std::string_view id) const {
    const Record page = GetCurDeck();
    return page && page->Contains(id);
}

void Decks::ChangeCard(const std::string& output, const std::string& input) {
    // The record is shared with the collection, so the swap lands in the stored page itself. A
    // missing page has already been logged by GetCurDeck.
    if (const Record page = GetCurDeck()) page->ChangeCard(output, input);
}

int32_t Decks::GetCurDeckAverageLv() const {
    const Cards* cards = UserDataMan::data().cards();
    int32_t sum = 0;
    for (const std::string& id : GetCurDeckCards())
        sum += cards != nullptr ? cards->GetLv(id) : 1;
    // Empty slots pull the average down because the divisor is fixed: five cards at level 4 sum to
    // 20 and give 2.
    return sum / Deck::kMaxCards;
}

void Decks::GetNewCard(const std::string& cardId) {
    for (auto& [key, page] : *this) {
        // Full pages are passed over, so the card can join some pages and not others.
        if (!page || page->cards.size() >= static_cast<size_t>(Deck::kMaxCards)) continue;
        if (page->Contains(cardId)) continue;
        page->cards.push_back(cardId);
    }
}

void Decks::SetStartData() {
    // AddDeck names pages from the current count, so leftover pages would shift the names of the
    // new ones.
    Clear();
    const int32_t pages = Tables::Rules::Db().data.initDeckCount;
    for (int32_t page = 0; page < pages; ++page)
        AddStartDeck();
}

}  // namespace UserData
