// The player-data rules: stage results, asset changes, open stages and cards, and the version
// fix-ups over the tutorial and present tables.
#include "data/save/UserDataMan.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "data/rules/CondiMan.h"
#include "data/rules/LogData.h"
#include "data/rules/UnlockMan.h"
#include "data/save/Reward.h"
#include "data/tables/Card.h"
#include "data/tables/Present.h"
#include "data/tables/Stage.h"
#include "data/tables/Tutorial.h"
#include "engine/io/Json.h"
#include "engine/io/Preferences.h"
#include "foundation/LogEx.h"
#include "foundation/Port.h"

namespace {

// What the fix-ups read of a tutorial row (its condition key) and of a present row (its reward).
struct TutorialCondition {
    // The table key of the row, and the id under which the tutorial is marked as played.
    std::string id;
    std::string kind;
    int32_t eventNo = 0;
    std::string target;  // absent reads as empty: both give the same progress key
};

struct PresentReward {
    std::string id;
    Reward reward;
};

template <class T>
std::string TargetText(const T& target) {
    // The target column may be an optional string or a plain one. The choice has to be made at
    // compile time, since value_or would not compile for a plain string.
    if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        return target.value_or(std::string());
    } else {
        return std::string(target);
    }
}

// What the fix-ups read of the tutorial rows (id, condi with kind, eventNo and target) and the
// present rows (id, reward).
template <class DataSet>
std::vector<TutorialCondition> TutorialConditions(const DataSet& db) {
    std::vector<TutorialCondition> rows;
    // Only the named fields are touched, so any table type whose data yields id and row pairs with
    // these members will do.
    for (const auto& [id, row] : db.data) {
        rows.push_back({id, row.condi.kind, row.condi.eventNo, TargetText(row.condi.target)});
    }
    return rows;
}

template <class DataSet>
std::vector<PresentReward> PresentRewards(const DataSet& db) {
    std::vector<PresentReward> rows;
    for (const auto& [id, row] : db.data) {
        // The row's reward is copied into a Reward, so the result does not depend on the table
        // staying loaded.
        rows.push_back({id, row.reward});
    }
    return rows;
}

}  // namespace

void UserDataMan::VersionMatchProcess(const std::string& curVersion) {
    UserData::GameCache* cache = cacheData();
    if (cache == nullptr) {
        LogEx::E(Log::UD, "VersionMatchProcess without an open save");
        return;
    }
    // This comes before the empty test, so an empty curVersion with an empty saved version does
    // nothing.
    if (cache->version == curVersion) return;
    // The fix-ups are for saves that carry no version. A save with a different, non-empty version
    // is left as it is.
    if (!cache->version.empty()) return;
    // The version is not stored here, so the fix-ups run again on the next call if it is still
    // empty. Both only fill in what progress or received presents already show, which is what
    // makes a repeat acceptable.
    ReCheckTutorialProgress();
    GiveUnMatchedPresent();
}

void UserDataMan::ReCheckTutorialProgress() {
    UserData::PlayInfo* playInfo = data().playInfo();
    if (playInfo == nullptr) return;
    if (!Tables::Tutorial::isLoaded()) {
        LogEx::W(Log::UD, "the tutorial table is not loaded: played tutorials were not re-checked");
        return;
    }
    for (const TutorialCondition& row : TutorialConditions(Tables::Tutorial::Db())) {
        // Any progress on the row's condition marks its tutorial as played. A zero clears nothing,
        // so a tutorial already marked stays marked.
        if (playInfo->progress.Get(row.kind, row.eventNo, row.target) != 0)
            playInfo->SetTutorialPlayed(row.id);
    }
}

void UserDataMan::GiveUnMatchedPresent() {
    UserData::PlayInfo* playInfo = data().playInfo();
    UserData::Cards* cards = data().cards();
    if (playInfo == nullptr || cards == nullptr) return;
    if (!Tables::Present::isLoaded()) {
        LogEx::W(Log::UD, "the present table is not loaded: card presents were not re-checked");
        return;
    }
    for (const PresentReward& row : PresentRewards(Tables::Present::Db())) {
        // Only card presents are made good; other reward kinds are passed over, because a balance
        // of 0 may simply have been spent.
        if (row.reward.kind != Reward::Kind::card) continue;
        if (!playInfo->IsReceivedPresent(row.id)) continue;
        // A present marked as received whose card has a total of 0 is given again in its full
        // quantity: a row for 3 cards adds 3. Owning even one card is enough to skip the row.
        if (cards->GetTotalCount(row.reward.id) != 0) continue;
        cards->AddCard(row.reward.id, row.reward.quantity);
    }
}

void UserDataMan::StageClear(const std::string& stageId, int32_t beforeStar, int32_t starCount) {
    UserData::Stages* stages = data().stages();
    UserData::PlayInfo* playInfo = data().playInfo();
    if (stages == nullptr || playInfo == nullptr) {
        LogEx::E(Log::UD, "StageClear {0} without an open save", stageId);
        return;
    }
    const Tables::Stage::Data* row = Tables::Stage::Get(stageId);
    if (row == nullptr) {
        // Booking an id the tables do not know would only plant a record the next load drops.
        LogEx::E(Log::UD, "StageClear of unknown stage {0}: nothing booked", stageId);
        return;
    }
    const bool isTutorial = stageId == Tables::Stage::GenTutorialStageId();
    // The stars must be read before stages->StageClear books the new result. Afterwards a first
    // clear would already show its stars and the best stage would not be updated.
    if (stages->GetStarCount(stageId) <= 0) playInfo->UpdateBestStage(row->chapDiff, stageId);
    // The tutorial stage is booked with 0 stars, whatever was earned, so it pays out no star asset
    // as long as beforeStar is not negative.
    const int32_t saveStar = isTutorial ? 0 : starCount;
    stages->StageClear(stageId, saveStar);
    // Only the improvement is paid: going from 1 star to 3 adds 2, and a replay with 2 after 3
    // adds nothing. beforeStar comes from the caller and must be the count from before this clear,
    // or stars are paid twice or missed.
    if (beforeStar < saveStar) AddAsset(UserData::AssetKind::star, saveStar - beforeStar);
}

void UserDataMan::AddAsset(UserData::AssetKind kind, int32_t amount) {
    // The kind becomes its member name, and the string overload does the booking and notifying, so
    // both ways in behave alike.
    AddAsset(engine::ToString(kind), amount);
}

void UserDataMan::AddAsset(const std::string& kind, int32_t amount) {
    UserData::Asset* asset = data().asset();
    if (asset == nullptr) {
        LogEx::E(Log::UD, "AddAsset {0} {1} without an open save", kind, amount);
        return;
    }
    asset->AddVal(kind, amount);
    // The balance is changed first and the conditions are told second, so a condition that reads
    // the asset finds the new amount. Without a CondiMan the change is still booked.
    if (CondiMan* condiMan = CondiMan::In()) condiMan->AddAsset(UserData::Asset::ConvKind(kind), amount);
}

void UserDataMan::SubAsset(UserData::AssetKind kind, int32_t amount, const std::string& contents,
                           const std::string& targetId) {
    SubAsset(engine::ToString(kind), amount, contents, targetId);
}

void UserDataMan::SubAsset(const std::string& kind, int32_t amount, const std::string& contents,
                           const std::string& targetId) {
    UserData::Asset* asset = data().asset();
    if (asset == nullptr) {
        LogEx::E(Log::UD, "SubAsset {0} {1} without an open save", kind, amount);
        return;
    }
    // This method does not compare amount with the balance; it hands the amount to SubVal as it
    // came.
    asset->SubVal(kind, amount);
    const UserData::AssetKind assetKind = UserData::Asset::ConvKind(kind);
    // Unlike AddAsset, spending is also sent to the log. contents and targetId serve that record
    // alone and have no effect on the balance.
    SendConsumeAsset(assetKind, amount, contents, targetId);
    if (CondiMan* condiMan = CondiMan::In()) condiMan->SubAsset(assetKind, amount);
}

void UserDataMan::SendConsumeAsset(UserData::AssetKind kind, int32_t amount, const std::string& contents,
                                   const std::string& targetId) {
    Port<LogDispatch>::In().SendConsumeAsset(kind, amount, contents, targetId);
}

bool UserDataMan::IsUnlockStage(std::string_view stageId) {
    const Tables::Stage::Data* row = Tables::Stage::Get(stageId);
    if (row == nullptr) return false;
    const UnlockMan* unlocks = UnlockMan::In();
    // The chapter must be open before the order of stages matters. Without an UnlockMan every
    // stage counts as locked.
    if (unlocks == nullptr || !unlocks->IsUnlockChapter(row->chapterId)) return false;
    const Tables::Stage::Data* before = Tables::Stage::GetBeforeStageData(stageId);
    // A stage with nothing before it needs only its chapter.
    if (before == nullptr) return true;
    const UserData::Stages* stages = data().stages();
    // One star on the stage before is enough. Without an open save this answers locked.
    return stages != nullptr && stages->GetStarCount(before->id) >= 1;
}

std::vector<std::string> UserDataMan::GetUnlockCards() {
    const UnlockMan* unlocks = UnlockMan::In();
    // No UnlockMan gives an empty list, which a caller cannot tell from having no cards unlocked.
    return unlocks != nullptr ? unlocks->GetUnlockCards() : std::vector<std::string>();
}

bool UserDataMan::IsUnlockCard(std::string_view cardId) {
    const Tables::Card::Data* row = Tables::Card::Get(cardId);
    if (row == nullptr) return false;
    const UnlockMan* unlocks = UnlockMan::In();
    // A card follows the chapter named in its row; whether the player owns it plays no part.
    return unlocks != nullptr && unlocks->IsUnlockChapter(row->unlockChapter);
}

void UserDataMan::CloudSave() {
    engine::Preferences& prefs = engine::Preferences::Default();
    // CloudLoad reads the same key, so its spelling must stay equal in both places; changing it
    // would also leave copies already stored unread.
    prefs.SetString("CouldData", data().ToJson());
    prefs.Save();
}

void UserDataMan::CloudLoad() {
    const std::string text = engine::Preferences::Default().GetString("CouldData");
    // An empty text stops here, so the current data stays as it is.
    if (text.empty()) {
        LogEx::W(Log::UD, "CloudLoad: no cloud copy is kept in the preferences");
        return;
    }
    data().FromJson(text);
}
