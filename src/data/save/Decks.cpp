// The deck pages: page names and a new player's pages.
#include "data/save/Decks.h"

#include <memory>
#include <optional>

#include "data/tables/Rules.h"
#include "engine/text/EnumNames.h"

namespace UserData {

std::string Decks::GetKey(int32_t kindIdx) {
    std::string_view name = engine::EnumName(static_cast<DeckKind>(kindIdx));
    return name.empty() ? std::to_string(kindIdx) : std::string(name);
}

int32_t Decks::GetNo(std::string_view key) {
    std::optional<DeckKind> kind = engine::TryParseEnum<DeckKind>(key);
    return kind ? static_cast<int32_t>(*kind) : 0;
}

int32_t Decks::AddDeck(const std::vector<std::string>& cards) {
    Set(GetKey(GetPageCount() + 1), std::make_shared<Deck>(cards));
    return GetPageCount();
}

int32_t Decks::AddStartDeck() {
    return AddDeck(Tables::Rules::Db().data.initDeck);
}

void Decks::SetStartData() {
    Clear();
    const int32_t pages = Tables::Rules::Db().data.initDeckCount;
    for (int32_t page = 0; page < pages; ++page)
        AddStartDeck();
}

}  // namespace UserData
