// Card level-up questions over the saved cards, the gold asset and the level tables.
#include "data/rules/Logic_Card.h"

#include <optional>

#include "data/save/UserDataMan.h"
#include "data/save/UserLvRows.h"
#include "data/tables/UserLv.h"
#include "foundation/LogEx.h"

// Answers the level-up questions by joining the saved card record to the level tables. The copy
// and gold questions go through NextCost, which turns the saved card, its table grade and its
// current level into one cost row; the player-level questions read the user-level rows instead. No
// answer is stored here and the save is not changed, so an answer holds only until the save
// changes.
std::shared_ptr<UserData::Card> Logic_Card::GetUserCard(const std::string& cardId) const {
    const UserData::Cards* cards = UserDataMan::data().cards();
    if (cards == nullptr) return nullptr;
    const UserData::Cards::Record* card = cards->Find(cardId);
    // The returned pointer shares ownership, so the record stays alive for the caller even if the
    // saved collection lets go of it.
    return card != nullptr ? *card : nullptr;
}

const Tables::CardLvUpCost::Data* Logic_Card::GetCostTbl(const std::string& cardId, int32_t lv) const {
    const Tables::Card::Data* row = GetTbl(cardId);
    if (row == nullptr) return nullptr;
    return Tables::CardLvUpCost::Get(row->grade, lv);
}

const Tables::CardLvUpCost::Data* Logic_Card::NextCost(const std::string& cardId) const {
    const std::shared_ptr<UserData::Card> card = GetUserCard(cardId);
    if (card == nullptr) {
        LogEx::W(Log::UD, "card {0} is not owned: it has no level-up cost", cardId);
        return nullptr;
    }
    return GetCostTbl(cardId, card->lv);
}

int32_t Logic_Card::PlayerLv() {
    const UserData::UserInfo* info = UserDataMan::data().userInfo();
    // With no save open the player counts as level 1, so the table look-ups still get a usable
    // key.
    return info != nullptr ? info->lv : 1;
}

bool Logic_Card::HasEnoughCard(const std::string& cardId) const {
    const Tables::CardLvUpCost::Data* cost = NextCost(cardId);
    // A cost row exists only for an owned card, so the second look-up is dereferenced without a
    // check; the cost test has to stay first.
    return cost != nullptr && GetUserCard(cardId)->count >= cost->requireCard;
}

bool Logic_Card::HasEnoughGold(const std::string& cardId) const {
    const Tables::CardLvUpCost::Data* cost = NextCost(cardId);
    const UserData::Asset* asset = UserDataMan::data().asset();
    return cost != nullptr && asset != nullptr && asset->gold() >= cost->goldCost;
}

bool Logic_Card::IsEnoughUserLv(const std::string& cardId) const {
    const std::shared_ptr<UserData::Card> card = GetUserCard(cardId);
    if (card == nullptr) return false;
    const std::optional<UserData::UserLvRow> row = UserData::UserLvRows::Get(PlayerLv());
    // The limit itself is excluded: with a limit of 10 a card at level 9 may rise, a card at level
    // 10 may not.
    return row.has_value() && card->lv < row->cardLvUpLimit;
}

bool Logic_Card::IsLvUpPossible(const std::string& cardId) const {
    return HasEnoughCard(cardId) && HasEnoughGold(cardId) && IsEnoughUserLv(cardId);
}

int32_t Logic_Card::GetLvUpReqCard(const std::string& cardId) const {
    const Tables::CardLvUpCost::Data* cost = NextCost(cardId);
    return cost != nullptr ? cost->requireCard : 0;
}

int32_t Logic_Card::GetRequireGoldToNextLv(const std::string& cardId) const {
    const Tables::CardLvUpCost::Data* cost = NextCost(cardId);
    return cost != nullptr ? cost->goldCost : 0;
}

int32_t Logic_Card::GetRequireUserLv() const {
    // Levels are taken to run from 1 to the number of table rows: with 50 rows, 1 to 50 are looked
    // up, while 0 and 51 are logged and returned unchanged.
    const int32_t lv = PlayerLv();
    // A saved level the table lacks is answered with itself rather than a failed look-up.
    if (lv < 1 || static_cast<size_t>(lv) > Tables::UserLv::Db().data.size()) {
        LogEx::E(Log::to, "Wrong lv {0}", lv);
        return lv;
    }
    return Tables::UserLv::GetFindNextLimitUpLv(lv);
}

bool Logic_Card::IsMaxLv(const std::string& cardId) const {
    const std::shared_ptr<UserData::Card> card = GetUserCard(cardId);
    const std::optional<int32_t> cap = UserData::UserLvRows::GetMaxCardLvUpLimit();
    // With a cap of 20, a card at 20 or above is at its maximum. When no cap can be read the
    // answer is false, the same as for a card not owned.
    return card != nullptr && cap.has_value() && card->lv >= *cap;
}
