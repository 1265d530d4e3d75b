// One deck page's card swaps.
#include "data/save/Deck.h"

#include <algorithm>

#include "foundation/LogEx.h"

namespace UserData {

void Deck::ChangeCard(const std::string& extract, const std::string& input) {
    // The search stops at the first match, so later slots holding the same id keep it. Overwriting
    // in place preserves the slot order and the page size.
    auto slot = std::find(cards.begin(), cards.end(), extract);
    if (slot == cards.end()) {
        LogEx::E(Log::UD, "요소가 없는 카드를 바꾸려함 요소 못찾음");
        return;
    }
    *slot = input;
}

bool Deck::Contains(std::string_view id) const {
    return std::find(cards.begin(), cards.end(), id) != cards.end();
}

}  // namespace UserData
