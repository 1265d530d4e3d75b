// The badge hub: subscriptions per kind, the re-evaluation of each kind, and the direct questions.
#include "data/rules/NotiMan.h"

#include <utility>
#include <vector>

#include "data/rules/QuestMan.h"
#include "data/save/UserDataMan.h"
#include "data/tables/Chapter.h"
#include "data/tables/DailyQuest.h"
#include "data/tables/Shop.h"
#include "data/tables/Stage.h"
#include "data/tables/StarReward.h"
#include "foundation/LogEx.h"

// Keeps lists of badge callbacks by kind name and sends them messages worked out from the save and
// the tables. The Check methods decide whether a dot is on and hand the answer to ChangeCondition,
// which finds the kind's list and invokes it. The table lives in per-run state that the static
// methods reach without an instance; Init must create it before Register has any effect, and a
// second Init drops the subscriptions made so far. The HasReceivable questions bypass the table
// and answer straight from the save, false when none is open.
void NotiMan::Init() {
    S().actions.emplace();
}

void NotiMan::OnDestroy() {
    // A duplicate instance being destroyed must leave the live hub's subscriptions alone, so only
    // the registered one drops the table.
    if (isHub_) S().actions.reset();
}

void NotiMan::Register(const std::string& conKind, Action onNoti) {
    if (!S().actions) return;
    // Indexing adds a slot for a kind not seen before; the null test below then gives it its list.
    std::shared_ptr<Listeners>& list = (*S().actions)[conKind];
    if (list == nullptr) list = std::make_shared<Listeners>();
    list->Add(std::move(onNoti));
}

void NotiMan::UnRegister(const std::string& conKind, const Action& onNoti) {
    if (!S().actions) return;
    std::shared_ptr<Listeners>* list = S().actions->Find(conKind);
    if (list == nullptr || *list == nullptr || !(*list)->Remove(onNoti)) {
        LogEx::E(Log::to, kNeverRegistered);
        return;
    }
    // This releases only the table's share of the list. A send in progress holds its own, so a
    // listener may unsubscribe itself while it is being called.
    if ((*list)->Empty()) S().actions->Remove(conKind);
}

NotiInfo NotiMan::MakeNotiInfo(NotiConKind kind, bool isOn, bool isTarget, const std::string& targetId,
                               int32_t targetIdx) {
    return NotiInfo{kind, isOn, isTarget, targetId, targetIdx};
}

void NotiMan::ChangeCondition(NotiConKind kind, bool isOn, bool isTarget, const std::string& target,
                              int32_t targetId) {
    if (!S().actions) return;
    // The key is the enumerator's name, so a badge is reached only if it registered under exactly
    // that text. A kind nobody subscribed to is normal and returns without a log.
    const std::shared_ptr<Listeners>* found = S().actions->Find(engine::ToString(kind));
    if (found == nullptr || *found == nullptr) return;
    const std::shared_ptr<Listeners> list = *found;  // kept alive whatever the listeners change
    list->Invoke(MakeNotiInfo(kind, isOn, isTarget, target, targetId));
}

void NotiMan::CheckNotiCondition(NotiConKind kind) {
    switch (kind) {
        case NotiConKind::ShopDailyFreeItem:
            return CheckShopDailyFreeItem();
        case NotiConKind::ShopGetsNewPackage:
            // A known kind with nothing to evaluate here; returning keeps it away from the
            // wrong-kind log below.
            return;
        case NotiConKind::PlayedTutorialResearch:
            return CheckPlayedTutorialResearch();
        case NotiConKind::PlayedTutorialPvp:
            return CheckPlayedTutorialPvp();
    }
    // Reached only by a value outside the enumerators, since each case above returns.
    LogEx::E(Log::to, kWrongKind, engine::ToString(kind));
}

void NotiMan::CheckAllNotiConditions() {
    CheckShopDailyFreeItem();
    CheckPlayedTutorialResearch();
}

void NotiMan::CheckShopDailyFreeItem() {
    if (!S().actions) return;
    UserData::Shop* shop = UserDataMan::data().shop();
    if (shop == nullptr) {
        LogEx::W(Log::UD, "badges: the daily free product is not checked, no save is open");
        return;
    }
    // The ids are taken first: a listener may look at the shop while it is told.
    const std::vector<std::string> products = shop->GetDailyProducts().Keys();
    int32_t freeCount = 0;
    for (const std::string& id : products) {
        const Tables::Shop::Data* row = Tables::Shop::Get(id);
        // The order matters: the row must be known to exist before its price is read. An id the
        // shop table lacks is passed over like a priced product.
        if (row == nullptr || row->priceKind != PriceKind::free || !shop->IsBuyable(id)) continue;
        ChangeCondition(NotiConKind::ShopDailyFreeItem, true, true, id, -1);
        ++freeCount;
    }
    // Sent even when nothing was free, which is what turns a summary dot off. With two free
    // products out of three, listeners get two targeted messages and then this one, on; with none
    // they get only this one, off.
    ChangeCondition(NotiConKind::ShopDailyFreeItem, freeCount > 0, false, "", -1);
}

void NotiMan::CheckPlayedTutorialResearch() {
    CheckTutorial(NotiConKind::PlayedTutorialResearch, "research");
}

void NotiMan::CheckPlayedTutorialPvp() {
    CheckTutorial(NotiConKind::PlayedTutorialPvp, "pvp");
}

void NotiMan::CheckTutorial(NotiConKind kind, const char* tutorialId) {
    if (!S().actions) return;
    const UserData::PlayInfo* playInfo = UserDataMan::data().playInfo();
    if (playInfo == nullptr) {
        LogEx::W(Log::UD, "badges: the tutorial {0} is not checked, no save is open", tutorialId);
        return;
    }
    // The dot is the reverse of the saved flag: on until the tutorial has been played, off at the
    // first check afterwards.
    ChangeCondition(kind, !playInfo->IsPlayedTutorial(tutorialId), false, "", -1);
}

bool NotiMan::HasReceivableStarReward() const {
    const UserData::Asset* asset = UserDataMan::data().asset();
    const UserData::StarReward* taken = UserDataMan::data().starReward();
    if (asset == nullptr || taken == nullptr) return false;
    const int32_t stars = asset->star();
    for (const Tables::StarReward::Data& row : Tables::StarReward::Db().data) {
        // Reaching the count exactly is enough: with 10 stars a row asking for 10 qualifies, one
        // asking for 11 does not. The first untaken match settles the answer.
        if (row.reqStarCount <= stars && !taken->HasReceivedStarPass(row.Idx)) return true;
    }
    return false;
}

bool NotiMan::HasReceivableAllStarReward() const {
    for (const auto& [id, row] : Tables::Chapter::Db().data) {
        if (HasReceivableAllStarReward(id)) return true;
    }
    return false;
}

bool NotiMan::HasReceivableAllStarReward(const std::string& chapterId) const {
    const UserData::StarReward* taken = UserDataMan::data().starReward();
    const UserData::Stages* stages = UserDataMan::data().stages();
    if (taken == nullptr || stages == nullptr || taken->HasReceivedChapterComplete(chapterId)) return false;
    // A chapter of 5 stages needs 5 x 3 = 15 stars; 14 is not enough.
    return stages->GetTotalStarCountInChapter(chapterId) >= 3 * Tables::Stage::GetStageCount(chapterId);
}

bool NotiMan::HasReceivableDailyQuest() const {
    const UserData::Quests* quests = UserDataMan::data().quests();
    // Once every board is taken no quest is reported, even if one of its steps could still be
    // reached.
    if (quests == nullptr || quests->daily.IsMax()) return false;
    QuestMan* questMan = QuestMan::In();
    if (questMan == nullptr) return false;
    for (const auto& [id, row] : Tables::DailyQuest::Db().data) {
        if (questMan->IsDailyQuestReceivable(id)) return true;
    }
    return false;
}

bool NotiMan::HasReceivableDailyQuestStepReward() const {
    const UserData::Quests* quests = UserDataMan::data().quests();
    return quests != nullptr && quests->daily.IsReceivable();
}
