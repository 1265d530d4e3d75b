// Tables::DailyQuest: the daily quests, keyed by quest id: the condition each counts, the required
// count of each of its steps and the stamps each step earns.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/DataBase.h"
#include "data/tables/TableBase.h"
#include "engine/base/Dictionary.h"
#include "engine/io/JsonFields.h"

namespace Tables {

struct DailyQuestData {
    std::string id;
    int32_t sortOrder = 0;  // added to the quest slot's sort value, after state and progress
    std::string explain;    // text id of a format whose {0} is the step's required count
    std::string condiKind;  // the ConditionKind member name counted
    int32_t eventNo = 0;
    std::string condiTarget;         // the target counted; empty counts every target
    std::vector<int32_t> requires_;  // the column "requires": required count per step
    std::vector<int32_t> stamps;     // stamps earned per step, parallel to requires

    int32_t GetStepCount() const { return static_cast<int32_t>(requires_.size()); }
    // Step values, from 0. A step outside the quest's steps logs "Over Step <step> / <steps>"
    // and then throws std::out_of_range.
    int32_t GetRequire(int32_t step) const;
    int32_t GetStamp(int32_t step) const;
    // The quest text in the player's language with the step's required count as {0}.
    std::string GetExplain(int32_t step) const;

    template <class Self, class Visitor>
    static void JsonFieldsOf(Self& self, Visitor& visit) {
        visit("id", self.id);
        visit("sortOrder", self.sortOrder);
        visit("explain", self.explain);
        visit("condiKind", self.condiKind);
        visit("eventNo", self.eventNo);
        visit("condiTarget", self.condiTarget);
        visit("requires", self.requires_);
        visit("stamps", self.stamps);
    }

private:
    void CheckStep(int32_t step) const;
};

struct DailyQuestDataSet : DataBase {
    engine::Dictionary<std::string, DailyQuestData> data;
    void Init(int32_t dataCount) override { Reset(data, dataCount); }
    DEEPVAULT_JSON_FIELDS(version, data)
};

class DailyQuest : public TableBase<DailyQuest, DailyQuestDataSet> {
public:
    static constexpr TableKind kKind = TableKind::DailyQuest;
    using Data = DailyQuestData;

    static constexpr int32_t MAX_STAMP = 5;       // stamps on one stamp board
    static constexpr int32_t MAX_STAMP_STEP = 5;  // stamp boards a day

    // The row; null after "Wrong Id <id>".
    static const Data* Get(std::string_view id);
};

}  // namespace Tables
