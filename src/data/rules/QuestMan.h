// QuestMan: the daily quests: counting condition reports into the day's progress, taking a quest
// step (stamps and the diamonds they show), taking a full stamp board, and the midnight reset.
#pragma once

#include <cstdint>
#include <string>

#include "data/rules/CondiKey.h"
#include "foundation/SingletonMono.h"

namespace UserData {
class Quests;
}

// The day's state is the saved part "quests"; the manager holds none of its own. Without an open
// save nothing is counted or paid, and every question answers false.
class QuestMan : public SingletonMono<QuestMan> {
public:
    void Init() {}
    void Fin() {}

    // The bus's report: counted only once the daily quests are unlocked.
    void OnConditionChanged(const CondiKey& key, int32_t value);
    // Adds value to every quest row of the key's kind and eventNo whose target is empty or the
    // key's, in table order, then sends "DAILY_QUEST_PROGRESS_CHANGED" when any matched.
    void OnCondiChangedDailyQuest(const CondiKey& key, int32_t value);

    // Takes the quest's current step: its stamps go on the boards, one diamond is paid for each
    // stamp that newly shows on the current board, and the step's requirement is consumed.
    // Returns the diamonds paid. A quest that is not receivable (unknown, not far enough, every
    // step taken, or a second tap before the screen refreshed) pays nothing, with a warning.
    // Nothing is saved here: credit and record reach the file together with the next save.
    int32_t ReceiveDailyQuest(const std::string& questId);
    // Takes the full current board: its prize (drawn by the board's weights), one trap-pass point,
    // one diamond per stamp carried onto the next board and, after the fifth board, the completion
    // bonus. All of it is credited before the single save write, so the file never holds the prize
    // without the board being taken. Then the reward display opens with the doubling ad; when it
    // closes (or at once when it could not open) "DAILY_QUEST_STEP_REWRAD_RECEIVED" is sent with
    // the carried stamps, then "RefreshAsset" unless every board is taken. A board that is not
    // full, or a prize the table cannot draw, changes nothing, with a log line.
    void ReceiveDailyQuestStamp();

    // A daily reset of the game clock has passed since the day began: ResetDailyQuest.
    void CheckResetDailyQuest();
    // Every quest of the table and the boards back to 0 as of now; sends "DAILY_QUEST_RESET".
    void ResetDailyQuest();

    bool IsDailyQuestReceived(const std::string& questId);
    // The progress reaches the current step's requirement; false once every step is taken.
    bool IsDailyQuestReceivableProgress(const std::string& questId);
    bool IsDailyQuestReceivable(const std::string& questId);
    bool IsDailyQuestFullStamp();

private:
    // The live "quests" part; null, with a warning naming what, without an open save.
    static UserData::Quests* LiveQuests(const char* what);
};
