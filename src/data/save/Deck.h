// UserData::Deck and DeckKind: one deck page, up to eight card ids in slot order, and the page names.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/io/JsonFields.h"
#include "engine/text/EnumNames.h"

namespace UserData {

// Deck page n is stored under the member name of n.
enum class DeckKind : int32_t { first = 1, second = 2, third = 3, fourth = 4, fifth = 5 };
DEEPVAULT_ENUM_NAMES(DeckKind, first, second, third, fourth, fifth)

class Deck {
public:
    static constexpr int32_t kMaxCards = 8;

    std::vector<std::string> cards;

    Deck() = default;
    explicit Deck(std::vector<std::string> cards) : cards(std::move(cards)) {}

    // The first slot holding extract gets input; without such a slot an error is logged and the
    // page stays as it was.
    void ChangeCard(const std::string& extract, const std::string& input);
    void ChangeCards(const std::vector<std::string>& newCards) { cards = newCards; }
    bool Contains(std::string_view id) const;

    DEEPVAULT_JSON_FIELDS(cards)
};

}  // namespace UserData
