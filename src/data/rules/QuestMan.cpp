// The daily quests: counting, step and board rewards, and the midnight reset.
#include "data/rules/QuestMan.h"

#include <exception>
#include <memory>
#include <vector>

#include "data/rules/Logic_Reward.h"
#include "data/rules/RewardBox.h"
#include "data/rules/UnlockMan.h"
#include "data/save/Quests.h"
#include "data/save/UserDataMan.h"
#include "data/tables/Constant.h"
#include "data/tables/DailyQuest.h"
#include "data/tables/DailyQuestReward.h"
#include "data/tables/Rules.h"
#include "foundation/DevelopeCommon/Broadcaster.h"
#include "foundation/LogEx.h"
#include "foundation/TimeMan.h"

namespace {

using DevelopeCommon::TypeOfMessage;

// Turns condition reports into daily quest progress and pays out steps and stamp boards, with all
// state in the save's quests part. A report passes the unlock gate, is matched against the quest
// table and adds progress; a reached step is then exchanged for stamps and diamonds, and a full
// board for a prize. Both payouts check that they are due and read the tables before they change
// anything, so a failed lookup leaves the save untouched. Each entry point fetches the quests part
// through LiveQuests and gives up when it is null.
bool Matches(const Tables::DailyQuest::Data& row, const CondiKey& key) {
    if (row.condiKind != key.kind || row.eventNo != key.eventNo) return false;
    return row.condiTarget.empty() || (key.target.has_value() && *key.target == row.condiTarget);
}

// An amount of 0 is not sent: the bus refuses counts below 1 and would log each one.
void Pay(UserData::AssetKind kind, int32_t amount) {
    // Callers can therefore pass a computed amount, such as the stamps carried to the next board,
    // without testing it for 0 first.
    if (amount > 0) UserDataMan::AddAsset(kind, amount);
}

void Send(const char* event) {
    DevelopeCommon::Broadcaster<>::SendEvent(event, TypeOfMessage::dontRequireReceiver);
}

}  // namespace

UserData::Quests* QuestMan::LiveQuests(const char* what) {
    UserData::Quests* quests = UserDataMan::data().quests();
    if (quests == nullptr) LogEx::W(Log::UD, "daily quests: {0} skipped, no save is open", what);
    return quests;
}

void QuestMan::OnConditionChanged(const CondiKey& key, int32_t value) {
    const UnlockMan* unlocks = UnlockMan::In();
    // A missing unlock manager counts as locked. Reports that arrive before the unlock are
    // dropped, not stored for later.
    if (unlocks != nullptr && unlocks->IsUnlock(UnlockKind::dailyQuest)) OnCondiChangedDailyQuest(key, value);
}

void QuestMan::OnCondiChangedDailyQuest(const CondiKey& key, int32_t value) {
    UserData::Quests* quests = LiveQuests("counting");
    if (quests == nullptr) return;
    bool matched = false;
    for (const auto& [id, row] : Tables::DailyQuest::Db().data) {
        if (!Matches(row, key)) continue;
        // There is no break: one report can advance several quests, for example one with an empty
        // target and one naming the key's target.
        quests->AddProgress(id, value);
        matched = true;
    }
    // Sent once after the loop, so listeners see the progress of all matching quests together.
    if (matched) Send(Constant::Event::DAILY_QUEST_PROGRESS_CHANGED);
}

int32_t QuestMan::ReceiveDailyQuest(const std::string& questId) {
    UserData::Quests* quests = LiveQuests("a quest step");
    if (quests == nullptr) return 0;
    if (!IsDailyQuestReceivable(questId)) {
        LogEx::W(Log::UD, "daily quest {0}: no step is receivable, nothing paid", questId);
        return 0;
    }
    // Not null here: IsDailyQuestReceivable answers true only for a quest the table has.
    const Tables::DailyQuest::Data* row = Tables::DailyQuest::Get(questId);
    const int32_t step = quests->GetStep(questId);
    int32_t require = 0;
    int32_t stamps = 0;
    // Both values are read before the board or the quest changes, so a step with a bad table entry
    // costs the player nothing and can be tried again.
    try {
        require = row->GetRequire(step);
        stamps = row->GetStamp(step);
    } catch (const std::exception& error) {
        LogEx::E(Log::Table, "daily quest {0}: step {1} not paid: {2}", questId, step, error.what());
        return 0;
    }
    // The diamonds follow from what AddStamp reports, not from the step's stamp count; the two can
    // differ when stamps run past the current board.
    const int32_t diamonds = quests->daily.AddStamp(stamps);
    Pay(UserData::AssetKind::diamond, diamonds);
    // Moving to the next step is what stops a second payment: another call is judged against the
    // next step's requirement, or refused when no step is left.
    quests->SetNextStep(questId, require);
    return diamonds;
}

void QuestMan::ReceiveDailyQuestStamp() {
    UserData::Quests* quests = LiveQuests("a stamp board");
    if (quests == nullptr) return;
    UserData::Quests::Daily& daily = quests->daily;
    if (!daily.IsReceivable()) {
        LogEx::W(Log::UD, "daily quest board {0} is not receivable ({1} stamps), nothing given",
                 daily.stampStep, daily.stamp);
        return;
    }

    // The draw comes first: a table that cannot give this board a prize leaves the board untaken.
    Reward prize;
    try {
        prize = Tables::DailyQuestReward::GetReward(daily.stampStep);
    } catch (const std::exception& error) {
        LogEx::E(Log::Table, "daily quest board {0} not given: {1}", daily.stampStep, error.what());
        return;
    }
    std::shared_ptr<RewardBox> box = RewardBox::New(prize);
    if (box == nullptr) {
        LogEx::E(Log::Table, "daily quest board {0} drew an empty reward", daily.stampStep);
        // An empty box stands in, so the board is still taken and ToUserData below still runs and
        // writes the save.
        box = std::make_shared<RewardBox>();
    }

    // Must come before the two reads below: they have to describe the next board, with its carried
    // stamps, and whether any board remains. It also moves stampStep on, which is why the save
    // failure log subtracts 1: after taking board 2 the field is 3 and the log names 2.
    daily.SetNextStampStep();
    const int32_t carried = daily.GetCurStampCount();
    const bool allTaken = daily.IsMax();
    Pay(UserData::AssetKind::diamond, carried);
    if (allTaken) Pay(UserData::AssetKind::diamond, Tables::Rules::Db().data.dailyQuestCompleteDiamondBonus);
    UserDataMan::AddAsset(UserData::AssetKind::trapPassPoint, 1);
    // The prize's crediting writes the save, with the board taken and the payments above in it.
    if (box->ToUserData() == SaveData::SaveResult::Failed)
        LogEx::E(Log::UD, "daily quest board {0}: the save failed, it is retried with the next save",
                 daily.stampStep - 1);

    // Captured by value because the display may close long after this method has returned and its
    // locals are gone.
    Logic_Reward::Action onClose = [carried, allTaken] {
        DevelopeCommon::Broadcaster<int>::SendEvent(Constant::Event::DAILY_QUEST_STEP_REWRAD_RECEIVED,
                                                    carried, TypeOfMessage::dontRequireReceiver);
        if (!allTaken) Send(Constant::Event::RefreshAsset);
    };
    // Screens waiting for the board's event still refresh when the display could not open.
    if (Logic_Reward::In()->OpenRewardBox(Contents::DailyQuest, box, BoxOpenKind::Various2x, false,
                                          onClose) == nullptr)
        onClose();
}

void QuestMan::CheckResetDailyQuest() {
    UserData::Quests* quests = LiveQuests("the reset check");
    // The null test has to come first, since the reset time is read from the quests part.
    if (quests != nullptr && TimeMan::In().IsMidnightOver(quests->daily.resetTs)) ResetDailyQuest();
}

void QuestMan::ResetDailyQuest() {
    UserData::Quests* quests = LiveQuests("the reset");
    if (quests == nullptr) return;
    std::vector<std::string> ids;
    for (const auto& [id, row] : Tables::DailyQuest::Db().data)
        ids.push_back(id);
    // The ids come from the current table, so a quest newly added to it is reset along with the
    // others. The time passed is the start of the new day that the next midnight check measures
    // from.
    quests->ResetDailyQuest(ids, TimeMan::NowJs());
    Send(Constant::Event::DAILY_QUEST_RESET);
}

bool QuestMan::IsDailyQuestReceived(const std::string& questId) {
    UserData::Quests* quests = LiveQuests("a quest question");
    const Tables::DailyQuest::Data* row = Tables::DailyQuest::Get(questId);
    if (quests == nullptr || row == nullptr) return false;
    // Steps count from 0, so a quest with 3 steps is finished when its step reads 3. An unknown
    // quest answers false, the same as an unfinished one.
    return quests->GetStep(questId) >= row->GetStepCount();
}

bool QuestMan::IsDailyQuestReceivableProgress(const std::string& questId) {
    UserData::Quests* quests = LiveQuests("a quest question");
    const Tables::DailyQuest::Data* row = Tables::DailyQuest::Get(questId);
    if (quests == nullptr || row == nullptr) return false;
    // Checked against the step count before GetRequire uses it as an index; a finished quest has a
    // step equal to that count.
    const int32_t step = quests->GetStep(questId);
    // Past the last step there is no requirement left to reach.
    if (step < 0 || step >= row->GetStepCount()) return false;
    return quests->GetProgress(questId) >= row->GetRequire(step);
}

bool QuestMan::IsDailyQuestReceivable(const std::string& questId) {
    // The second test is the one that refuses an unknown quest or a closed save, because
    // IsDailyQuestReceived answers false for both and its negation lets them through.
    return !IsDailyQuestReceived(questId) && IsDailyQuestReceivableProgress(questId);
}

bool QuestMan::IsDailyQuestFullStamp() {
    const UserData::Quests* quests = LiveQuests("a board question");
    // True means that every board has been taken, not that the current one is full; the latter is
    // daily.IsReceivable.
    return quests != nullptr && quests->daily.IsMax();
}
