// The older badge registry's conditions, registrations and focus groups.
#include "ui/badge/NotifierMan.h"

#include <algorithm>

#include "foundation/LogEx.h"

namespace UI {

// Holds, per data id, a list of conditions and a list of badges. Register and AddCondition create
// the entry on demand; the other methods only look it up. Changing conditions redraws nothing by
// itself: RefreshAll has to follow, and each badge then asks CheckNotify for its answer. Badges
// are held as plain pointers that the registry does not own, so they must unregister before they
// go away.
void NotifierMan::Init() {
    ntfData.Clear();
    onRefresh = nullptr;
}

void NotifierMan::Register(const std::string& dataId, INotifier* notifier) {
    if (dataId.empty() || notifier == nullptr) return;
    Data* data = ntfData.Find(dataId);
    if (data == nullptr) data = &ntfData.Set(dataId, Data{});
    if (std::find(data->notifiers.begin(), data->notifiers.end(), notifier) == data->notifiers.end())
        data->notifiers.push_back(notifier);
}

void NotifierMan::Unregister(const std::string& dataId, INotifier* notifier) {
    Data* data = ntfData.Find(dataId);
    if (data == nullptr) return;
    auto found = std::find(data->notifiers.begin(), data->notifiers.end(), notifier);
    // The entry stays even when its last badge leaves, so its conditions are still there when a
    // badge registers again.
    if (found != data->notifiers.end()) data->notifiers.erase(found);
}

bool NotifierMan::IsRegistered(const std::string& dataId, const INotifier* notifier) const {
    const Data* data = ntfData.Find(dataId);
    return data != nullptr &&
           std::find(data->notifiers.begin(), data->notifiers.end(), notifier) != data->notifiers.end();
}

void NotifierMan::AddCondition(const std::string& dataId, const Condition& conditions) {
    Data* data = ntfData.Find(dataId);
    if (data == nullptr) data = &ntfData.Set(dataId, Data{});
    // Duplicates are kept: a table added twice needs two removals.
    data->conditions.push_back(conditions);
}

void NotifierMan::RemoveCondition(const std::string& dataId, const Condition& subData) {
    Data* data = ntfData.Find(dataId);
    if (data == nullptr || subData.empty()) return;
    auto found = std::find(data->conditions.begin(), data->conditions.end(), subData);
    if (found != data->conditions.end()) data->conditions.erase(found);
}

void NotifierMan::ClearCondition(const std::string& dataId) {
    if (Data* data = ntfData.Find(dataId)) data->conditions.clear();
}

const std::vector<NotifierMan::Condition>* NotifierMan::GetConditions(const std::string& dataId) const {
    const Data* data = ntfData.Find(dataId);
    if (data == nullptr) {
        LogEx::W(Log::to, std::string(kNoData) + dataId);
        return nullptr;
    }
    return &data->conditions;
}

void NotifierMan::RefreshAll(const std::string& dataId) {
    if (Data* data = ntfData.Find(dataId)) {
        // A copy: a refresh may register or unregister badges.
        const std::vector<INotifier*> notifiers = data->notifiers;
        for (INotifier* notifier : notifiers) {
            // Checked again because an earlier refresh may have removed this badge; the check only
            // compares pointers, so a stale one is not dereferenced. A badge added during the loop
            // is not in the copy and is not refreshed in this pass.
            if (IsRegistered(dataId, notifier)) notifier->Refresh();
        }
    }
    if (onRefresh) onRefresh(dataId);
}

void NotifierMan::SetFocusEx(const std::string& dataId, INotifier* notifier) {
    if (!IsRegistered(dataId, notifier)) return;
    // Find cannot return null here, as IsRegistered has just found the entry. The list is copied
    // so that focus callbacks may change the original.
    const std::vector<INotifier*> notifiers = ntfData.Find(dataId)->notifiers;
    const int32_t level = notifier->GetDataLevel();
    for (INotifier* other : notifiers) {
        // For a Notifier the level is the size of its table: {a:1} and {a:2} compete for the
        // focus, while {a:1, b:2} keeps its own. The others let go before the chosen badge takes
        // it.
        if (other != notifier && other->GetDataLevel() == level) other->SetFocus(false);
    }
    notifier->SetFocus(true);
}

bool NotifierMan::CheckNotify(const std::string& dataId, const Condition& data, bool checkPartial) const {
    const Data* entry = ntfData.Find(dataId);
    if (entry == nullptr) return false;
    if (data.empty()) return !entry->conditions.empty();
    for (const Condition& condition : entry->conditions) {
        if (condition == data) return true;
        if (!checkPartial) continue;
        // Partial matching runs one way: data {a:1} matches the condition {a:1, b:2}, but data
        // {a:1, b:2} does not match the condition {a:1}.
        const bool all = std::all_of(data.begin(), data.end(), [&condition](const auto& pair) {
            auto found = condition.find(pair.first);
            return found != condition.end() && found->second == pair.second;
        });
        if (all) return true;
    }
    return false;
}

}  // namespace UI
