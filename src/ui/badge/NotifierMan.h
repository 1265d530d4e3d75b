// NotifierMan: the older badge registry. Conditions (string tables) are stored per data id, and the
// badges registered under an id are refreshed against them. No screen uses it.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Dictionary.h"
#include "foundation/SingletonPure.h"
#include "ui/badge/INotifier.h"

namespace UI {

class NotifierMan : public SingletonPure<NotifierMan> {
public:
    using Condition = std::map<std::string, std::string>;
    static constexpr const char* kNoData = "[Notify] Cannot Found Data! - notifier dataId : ";

    struct Data {
        std::vector<Condition> conditions;
        // In registration order. Badges register while enabled and leave when disabled (also on
        // destruction), so no entry outlives its badge.
        std::vector<INotifier*> notifiers;
    };

    std::function<void(const std::string&)> onRefresh;

    void Init();
    void Finish() { Init(); }

    // An empty id is ignored; a notifier is listed once.
    void Register(const std::string& dataId, INotifier* notifier);
    void Unregister(const std::string& dataId, INotifier* notifier);
    bool IsRegistered(const std::string& dataId, const INotifier* notifier) const;

    void AddCondition(const std::string& dataId, const Condition& conditions);
    // Removes the first condition exactly equal to subData; an empty subData removes nothing.
    void RemoveCondition(const std::string& dataId, const Condition& subData);
    void ClearCondition(const std::string& dataId);
    // Null with a warning for an unknown id.
    const std::vector<Condition>* GetConditions(const std::string& dataId) const;

    // Refresh on every notifier of the id, then onRefresh.
    void RefreshAll(const std::string& dataId);
    // The notifier takes the focus from the others of its id and level.
    void SetFocusEx(const std::string& dataId, INotifier* notifier);

    // True when data is empty and the id has a condition, or when some condition matches data:
    // equal tables, or with checkPartial every entry of data present and equal in the condition.
    bool CheckNotify(const std::string& dataId, const Condition& data, bool checkPartial) const;

private:
    engine::Dictionary<std::string, Data> ntfData;
};

}  // namespace UI
