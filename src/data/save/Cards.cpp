// The owned cards: counts by id and a new player's cards.
#include "data/save/Cards.h"

#include "data/tables/Rules.h"

namespace UserData {

int32_t Cards::GetCount(std::string_view id) const {
    const Record* card = Find(id);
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

void Cards::AddCard(const std::string& id, int32_t count) {
    Record* stored = Find(id);
    if (stored != nullptr && *stored) {
        (*stored)->AddCard(count);
        return;
    }
    auto card = std::make_shared<Card>(id);
    card->AddCard(count);
    Set(id, std::move(card));
}

void Cards::SetStartData() {
    Clear();
    for (const std::string& id : Tables::Rules::Db().data.initCards)
        AddCard(id, 1);
}

}  // namespace UserData
