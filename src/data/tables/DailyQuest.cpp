// Daily quest look-ups and step values.
#include "data/tables/DailyQuest.h"

#include <stdexcept>

#include "data/tables/TableLookup.h"
#include "foundation/LogEx.h"
#include "foundation/StringEx.h"

namespace Tables {

// Turns a step number into that step's count, stamps or text, and finds a quest row by its id. The
// step getters all pass through CheckStep first, GetExplain by way of GetRequire, so a bad step
// throws before a vector is indexed.
void DailyQuestData::CheckStep(int32_t step) const {
    if (step >= 0 && step < GetStepCount()) return;
    LogEx::E(Log::to, "Over Step {0} / {1}", step, GetStepCount());
    throw std::out_of_range("Tables::DailyQuest " + id + " has no step " + std::to_string(step) + " (" +
                            std::to_string(GetStepCount()) + " steps)");
}

int32_t DailyQuestData::GetRequire(int32_t step) const {
    CheckStep(step);
    return requires_[static_cast<size_t>(step)];
}

int32_t DailyQuestData::GetStamp(int32_t step) const {
    CheckStep(step);
    // CheckStep measures requires_ alone: a row with 5 counts but 3 stamps passes it at step 3 and
    // is stopped here.
    if (static_cast<size_t>(step) >= stamps.size())
        throw std::out_of_range("Tables::DailyQuest " + id + " has no stamps for step " +
                                std::to_string(step));
    return stamps[static_cast<size_t>(step)];
}

std::string DailyQuestData::GetExplain(int32_t step) const {
    return StringEx::ToLangForm(explain, GetRequire(step));
}

const DailyQuest::Data* DailyQuest::Get(std::string_view id) {
    return Lookup::ById(Db().data, id);
}

}  // namespace Tables
