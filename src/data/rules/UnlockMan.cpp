// The unlocks: the silent rebuild from the saved progress, event-time unlocking, the effects on the
// shop, pass and PVP parts, and the lobby's announcement.
#include "data/rules/UnlockMan.h"

#include <algorithm>
#include <utility>

#include "data/save/Pass.h"
#include "data/save/PvpInfo.h"
#include "data/save/Shop.h"
#include "data/save/UserDataMan.h"
#include "data/tables/Card.h"
#include "data/tables/Chapter.h"
#include "data/tables/Constant.h"
#include "data/tables/Unlock.h"
#include "data/tables/UserNicks.h"
#include "foundation/DevelopeCommon/Broadcaster.h"
#include "foundation/LogEx.h"
#include "foundation/TimeMan.h"

namespace {

using Category = Tables::Unlock::Category;

// A row whose id is no UnlockKind member is never unlocked (IsUnlock could not ask for it).
std::optional<UnlockKind> RowKind(const Tables::Unlock::Data& row) {
    return engine::TryParseEnum<UnlockKind>(row.id);
}

// The product gets a purchase record opened now; one that has a record keeps it as it is.
void OpenShopProduct(const std::string& productId) {
    UserData::Shop* shop = UserDataMan::data().shop();
    if (shop == nullptr) {
        LogEx::W(Log::UD, "shop product {0} not opened: no save is open", productId);
        return;
    }
    if (shop->rec.Find(productId) != nullptr) {
        LogEx::W(Log::to, "이미 오픈된 상품 " + productId);
        return;
    }
    UserData::BuyInfo record;
    record.openTs = TimeMan::NowJs();
    shop->rec.Add(productId, record);
}

// Only the trap pass opens, and only the first time: a pass already opened keeps its start.
void UnlockPassContents(const std::string& passKind) {
    const std::optional<UserData::PassKind> kind = engine::TryParseEnum<UserData::PassKind>(passKind);
    if (!kind) {
        LogEx::E(Log::Table, "Unlock: {0} is no pass", passKind);
        return;
    }
    if (*kind != UserData::PassKind::trapPass) return;
    UserData::Pass* pass = UserDataMan::data().pass();
    if (pass == nullptr) {
        LogEx::W(Log::UD, "the trap pass not opened: no save is open");
        return;
    }
    UserData::TrapPass& trapPass = pass->trapPass;
    if (trapPass.openTs != 0 || trapPass.season != 0) return;
    trapPass.openTs = TimeMan::NowJs();
    trapPass.season = 1;
}

// PVP opens with the unlock itself; the league and matching groups of the rivals are drawn by
// the PVP part the first time it finds them unset.
// The first time PVP opens the player gets a league group (the rivals of the ranking) and a
// different matching group (the opponents' nicknames).
void UnlockPvp() {
    UserData::PvpInfo* pvp = UserDataMan::data().pvpInfo();
    if (pvp == nullptr) return;
    UserData::PvpRanking& ranking = pvp->ranking;
    if (ranking.leagueGroup.has_value() && !ranking.leagueGroup->empty()) return;
    if (!Tables::UserNicks::isLoaded()) {
        LogEx::W(Log::UD, "PVP unlocked: the nickname table is not loaded, no league group yet");
        return;
    }
    ranking.leagueGroup = Tables::UserNicks::GetNewGroup("");
    ranking.matchingGroup = Tables::UserNicks::GetNewGroup(*ranking.leagueGroup);
}

}  // namespace

void UnlockMan::Init() {
    alreadyUnlocks.clear();
    curUnlocks.clear();
    CheckAlreayUnlocks();
}

uint64_t UnlockMan::SavedProgress(const CondiKey& key) {
    const UserData::PlayInfo* playInfo = UserDataMan::data().playInfo();
    return playInfo == nullptr ? 0 : playInfo->progress.Get(key);
}

bool UnlockMan::IsListed(std::string_view id) const {
    return std::find(alreadyUnlocks.begin(), alreadyUnlocks.end(), id) != alreadyUnlocks.end();
}

void UnlockMan::CheckAlreayUnlocks() {
    if (!Tables::Unlock::isLoaded()) {
        LogEx::E(Log::Table, "unlocks not checked: the Unlock table is not loaded");
        return;
    }
    // From scratch: a lower progress (a cloud copy) must take back what it no longer meets.
    alreadyUnlocks.clear();
    for (const auto& [key, row] : Tables::Unlock::Db().data) {
        const std::optional<UnlockKind> kind = RowKind(row);
        if (!kind) {
            LogEx::E(Log::Table, "Unlock {0} is no UnlockKind member: skipped", row.id);
            continue;
        }
        // A count of 0 still needs some progress here; by event it opens at the first report.
        const uint64_t total = SavedProgress(row.condi.GetKey());
        if (!unlockedAll_ && (total == 0 || total < row.condi.count)) continue;
        if (IsListed(row.id)) continue;  // a table listing an id twice
        alreadyUnlocks.push_back(row.id);
        AlreadyUnlockProcess(*kind);
    }
    std::erase_if(curUnlocks, [this](const std::string& id) { return !IsListed(id); });
}

void UnlockMan::OnConditionChanged(const CondiKey& key, uint64_t /*value*/) {
    if (!Tables::Unlock::isLoaded()) return;
    const uint64_t total = SavedProgress(key);
    for (const auto& [tableKey, row] : Tables::Unlock::Db().data) {
        if (IsListed(row.id) || !RowKind(row)) continue;
        if (!row.condi.IsRight(key) || total < row.condi.count) continue;
        alreadyUnlocks.push_back(row.id);
        curUnlocks.push_back(row.id);
        DoUnlockProcess(row.id);
    }
}

void UnlockMan::DoUnlockProcess(const std::string& unlockId) {
    const Tables::Unlock::Data* row = Tables::Unlock::Get(unlockId);
    if (row == nullptr) return;
    switch (row->category) {
        case Category::shop:
        case Category::promotion:
            OpenShopProduct(row->contentsId);
            return;
        case Category::pass:
            UnlockPassContents(row->contentsId);
            return;
        case Category::contents:
            if (row->contentsId == "pvp") UnlockPvp();
            return;
        case Category::game:
        case Category::lobby:
        case Category::chapter:
            return;  // these only gate what IsUnlock and IsUnlockChapter answer
    }
}

void UnlockMan::AlreadyUnlockProcess(UnlockKind kind) {
    DoUnlockProcess(engine::ToString(kind));
}

void UnlockMan::UnlockAll() {
    unlockedAll_ = true;
    for (const auto& [key, row] : Tables::Unlock::Db().data) {
        if (!RowKind(row) || IsListed(row.id)) continue;
        alreadyUnlocks.push_back(row.id);
        DoUnlockProcess(row.id);
    }
}

void UnlockMan::ResetAllData() {
    alreadyUnlocks.clear();
    curUnlocks.clear();
    unlockedAll_ = false;
}

bool UnlockMan::IsUnlock(UnlockKind kind) const {
    return IsListed(engine::ToString(kind));
}

bool UnlockMan::IsUnlock(std::string_view id) const {
    const std::optional<UnlockKind> kind = engine::TryParseEnum<UnlockKind>(id);
    if (!kind) {
        LogEx::E(Log::to, "IsUnlock: {0} is no UnlockKind member", std::string(id));
        return false;
    }
    return IsUnlock(*kind);
}

bool UnlockMan::IsUnlockThisTime(UnlockKind kind) const {
    const std::string id = engine::ToString(kind);
    return std::find(curUnlocks.begin(), curUnlocks.end(), id) != curUnlocks.end();
}

bool UnlockMan::IsUnlockChapter(std::string_view chapterId) const {
    if (chapterId == Tables::Chapter::GetStartChapter()) return true;
    const std::optional<std::string> unlockId = Tables::Unlock::GetChapterUnlockId(chapterId);
    return unlockId.has_value() && IsUnlock(*unlockId);
}

std::vector<std::string> UnlockMan::GetUnlockCards() const {
    std::vector<std::string> cards;
    for (const auto& [key, row] : Tables::Card::Db().data) {
        if (IsUnlockChapter(row.unlockChapter)) cards.push_back(row.id);
    }
    return cards;
}

std::vector<std::string> UnlockMan::GetUnlockChapters() const {
    std::vector<std::string> chapters;
    for (const auto& [key, row] : Tables::Unlock::Db().data) {
        if (row.category == Category::chapter && IsListed(row.id)) chapters.push_back(row.contentsId);
    }
    return chapters;
}

void UnlockMan::OnLobbyUnlock() {
    if (curUnlocks.empty()) return;
    // Taken first, so an unlock a listener causes waits for the next announcement.
    const std::vector<std::string> announced = std::exchange(curUnlocks, {});
    for (const std::string& id : announced) {
        DevelopeCommon::Broadcaster<std::string>::SendEvent(
            Constant::Event::UnlockFunc, id, DevelopeCommon::TypeOfMessage::dontRequireReceiver);
    }
}

std::optional<std::string> UnlockMan::GetUnlockPromotion() const {
    for (const std::string& id : curUnlocks) {
        const Tables::Unlock::Data* row = Tables::Unlock::Db().data.Find(id);
        if (row != nullptr && row->category == Category::promotion) return row->contentsId;
    }
    return std::nullopt;
}
