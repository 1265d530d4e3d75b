// The owned cards: counts by id, level-ups, the least-owned pick and a new player's cards.
#include "data/save/Cards.h"

#include <algorithm>
#include <cmath>

#include "data/tables/Card.h"
#include "data/tables/CardLvUpCost.h"
#include "data/tables/Rules.h"
#include "foundation/LogEx.h"

namespace UserData {

namespace {

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4), whatever the FP mode.
int64_t RoundHalfEven(double value) {
    // The floor goes toward negative infinity, so diff stays in [0, 1) for negative input too. For
    // -0.5 the floor is -1 and diff 0.5; -1 is odd, so the result moves up to 0.
    const double floor = std::floor(value);
    const double diff = value - floor;
    int64_t result = static_cast<int64_t>(floor);
    if (diff > 0.5 || (diff == 0.5 && result % 2 != 0)) ++result;
    return result;
}

}  // namespace

int32_t Cards::GetCount(std::string_view id) const {
    const Record* card = Find(id);
    // Two cases read as not owned: no entry under the id, and an entry whose record is null.
    return card != nullptr && *card ? (*card)->count : 0;
}

int32_t Cards::GetTotalCount(std::string_view id) const {
    const Record* card = Find(id);
    return card != nullptr && *card ? (*card)->totCount : 0;
}

int32_t Cards::GetLv(std::string_view id) const {
    const Record* card = Find(id);
    return card != nullptr && *card ? (*card)->lv : 1;
}

bool Cards::IsNew(std::string_view id) const {
    const std::vector<std::string>& initCards = Tables::Rules::Db().data.initCards;
    if (std::find(initCards.begin(), initCards.end(), id) != initCards.end()) return false;
    return GetTotalCount(id) <= 0;
}

void Cards::AddCard(const std::string& id, int32_t count) {
    Record* stored = Find(id);
    // An entry with a null record counts as not owned, so it falls through and Set puts a new
    // record in its place.
    if (stored != nullptr && *stored) {
        (*stored)->AddCard(count);
        return;
    }
    auto card = std::make_shared<Card>(id);
    card->AddCard(count);
    Set(id, std::move(card));
}

void Cards::AddCards(const DicInt& cards) {
    for (const auto& [id, count] : cards)
        AddCard(id, count);
}

void Cards::LvUp(const std::string& id) {
    Record* stored = Find(id);
    if (stored == nullptr || !*stored) {
        LogEx::E(Log::UD, "안가지고 있는 카드를 어떻게 레벨업을 시도하는가?");
        return;
    }
    // The cost is looked up before the level rises, because the row belongs to the level being
    // left.
    const std::optional<int32_t> cost = LvUpReqCard(**stored);
    if (!cost) return;
    (*stored)->LvUp(*cost);
}

std::optional<int32_t> Cards::LvUpReqCard(const Card& card) {
    const Tables::Card::Data* row = Tables::Card::Get(card.id);
    if (row == nullptr) return std::nullopt;
    const Tables::CardLvUpCost::Data* cost = Tables::CardLvUpCost::Get(row->grade, card.lv);
    if (cost == nullptr) {
        LogEx::E(Log::UD, "{0}: no level-up cost for grade {1} at level {2}", card.id, row->grade, card.lv);
        return std::nullopt;
    }
    return cost->requireCard;
}

std::vector<std::string>& Cards::GetListWithLess(std::vector<std::string>& gCards, int32_t n) const {
    // Ranking by copies ever obtained means that spending copies on level-ups doesn't move a card.
    // The sort is stable, so cards with equal totals keep the caller's order.
    std::stable_sort(gCards.begin(), gCards.end(), [this](const std::string& a, const std::string& b) {
        return GetTotalCount(a) < GetTotalCount(b);
    });
    // The share is taken in single precision, as the card picks have always computed it.
    const float share = static_cast<float>(n) * 0.01f * static_cast<float>(gCards.size());
    // A negative share keeps the least-owned card alone rather than nothing.
    const int64_t lastKept = std::max<int64_t>(0, RoundHalfEven(share));
    // lastKept is an index, hence the +1 for a length. Five cards at 50 percent give 2.5, rounded
    // to 2, so three stay; at 0 percent one stays. At 100 percent the index equals the length and
    // nothing is cut, and an empty list is left alone.
    if (lastKept + 1 < static_cast<int64_t>(gCards.size())) gCards.resize(static_cast<size_t>(lastKept + 1));
    return gCards;
}

void Cards::AddAllCard(int32_t count) {
    for (auto& [id, card] : *this) {
        if (card) card->AddCard(count);
    }
}

void Cards::AddAllCardLv(int32_t adder) {
    for (auto& [id, card] : *this) {
        if (card) card->AddLv(adder);
    }
}

void Cards::SetStartData() {
    // AddCard adds to a record that already exists, so without this clear old levels and counts
    // would survive into the new player's cards.
    Clear();
    for (const std::string& id : Tables::Rules::Db().data.initCards)
        AddCard(id, 1);
}

}  // namespace UserData
