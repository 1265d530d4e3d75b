// The condition bus: counting into the saved progress and the fixed-order fan-out.
#include "data/rules/CondiMan.h"

#include <algorithm>
#include <limits>

#include "data/rules/BattlePerkListener.h"
#include "data/rules/QuestMan.h"
#include "data/rules/UnlockMan.h"
#include "data/save/PlayInfo.h"
#include "data/save/Progress.h"
#include "data/save/UserDataMan.h"
#include "foundation/LogEx.h"
#include "foundation/Port.h"

// Takes a reported player action, adds it to the saved progress and then wakes the rules waiting
// on that key. Every report, asset gains and spends included, ends up in BroadCastCondi, which
// turns down bad counts and stops when no save is open. Only then does it store the count and run
// the three Notify steps, so a rule that reads the stored total finds this report already in it.
// Init and Fin start and stop the two managers the bus feeds.
void CondiMan::BroadCast(ConditionKind kind, int32_t eventNo, const std::optional<std::string>& target,
                         int32_t count) {
    BroadCastCondi(CondiKey(kind, eventNo, target), count);
}

void CondiMan::BroadCastCondi(const CondiKey& key, int32_t value) {
    if (value < 1) {
        LogEx::W(Log::Progress, "{0} refused: a count of {1} is below 1", Progress::ConvKey(key), value);
        return;
    }
    // Without a save there is nowhere to count, so the listeners are not told either: they hear
    // only of counts that were stored.
    UserData::PlayInfo* playInfo = UserDataMan::data().playInfo();
    if (playInfo == nullptr) {
        LogEx::W(Log::Progress, "{0} +{1} not counted: no save is open", Progress::ConvKey(key), value);
        return;
    }
    const uint64_t count = static_cast<uint64_t>(value);
    playInfo->progress.Add(key, count);
    NotifyBattlePerks(key, count);
    NotifyUnlocks(key, count);
    NotifyQuests(key, count);
}

uint64_t CondiMan::GetValueFromUserData(ConditionKind kind, int32_t eventNo,
                                        const std::optional<std::string>& target) {
    const UserData::PlayInfo* playInfo = UserDataMan::data().playInfo();
    if (playInfo == nullptr) return 0;
    return playInfo->progress.Get(CondiKey(kind, eventNo, target));
}

void CondiMan::AddAsset(UserData::AssetKind kind, int32_t amount) {
    SendAsset(kind, EventNo(ConditionKindAsset::gain), amount);
}

// The amount spent is given as a positive number: spending 50 sends 50 under the spend event,
// while -50 would be refused with the warning.
void CondiMan::SubAsset(UserData::AssetKind kind, int32_t amount) {
    SendAsset(kind, EventNo(ConditionKindAsset::spend), amount);
}

void CondiMan::SendAsset(UserData::AssetKind kind, int32_t eventNo, int32_t amount) {
    switch (kind) {
        case UserData::AssetKind::gold:
            return BroadCast(ConditionKind::Gold, eventNo, std::nullopt, amount);
        case UserData::AssetKind::diamond:
            return BroadCast(ConditionKind::Diamond, eventNo, std::nullopt, amount);
        case UserData::AssetKind::key:
            return BroadCast(ConditionKind::Key, eventNo, std::nullopt, amount);
        case UserData::AssetKind::star:
            return BroadCast(ConditionKind::Star, eventNo, std::nullopt, amount);
        default:
            return;  // pvpBoxKey, trapPassPoint, bluePotion, ...: not conditions
    }
}

void CondiMan::NotifyBattlePerks(const CondiKey& key, uint64_t value) {
    Port<BattlePerkListener>::In().OnConditionChanged(key, value);
}

void CondiMan::NotifyUnlocks(const CondiKey& key, uint64_t value) {
    // Null only once the application is quitting.
    if (UnlockMan* unlocks = UnlockMan::In()) unlocks->OnConditionChanged(key, value);
}

// The narrowing stops at 2147483647 so that a larger value could not turn negative; counts from
// BroadCastCondi fit and pass unchanged.
void CondiMan::NotifyQuests(const CondiKey& key, uint64_t value) {
    // The value is the sender's 32-bit count, already checked to be at least 1.
    const int32_t count =
        static_cast<int32_t>(std::min<uint64_t>(value, std::numeric_limits<int32_t>::max()));
    if (QuestMan* quests = QuestMan::In()) quests->OnConditionChanged(key, count);
}

void CondiMan::Init() {
    if (UnlockMan* unlocks = UnlockMan::In()) unlocks->Init();
    if (QuestMan* quests = QuestMan::In()) quests->Init();
}

// Stops in the order Init starts, unlocks before quests, and skips a manager that is already gone.
void CondiMan::Fin() {
    if (UnlockMan* unlocks = UnlockMan::In()) unlocks->Fin();
    if (QuestMan* quests = QuestMan::In()) quests->Fin();
}
