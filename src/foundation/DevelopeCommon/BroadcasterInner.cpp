// The event bus's table and its checks.
#include "foundation/DevelopeCommon/BroadcasterInner.h"

#include "foundation/LogEx.h"
#include "foundation/RunState.h"

namespace DevelopeCommon {

// Keeps the single table from event name to listener list and the checks that Broadcaster makes
// around it. A registration passes OnListenerEnable and then puts a new list into the entry. A
// removal passes OnListenerDisable, swaps the list, and ends with OnListenerDisabled, which drops
// an entry left null. A send passes OnBroadcastMessage before it looks up the list.
BroadcasterInner::Table& BroadcasterInner::tableName() {
    struct Slot {
        Table value;
    };
    return RunState<Slot>().value;
}

void BroadcasterInner::OnListenerEnable(std::string_view eventType, const std::type_info& type,
                                        const std::string& typeName) {
    Table& table = tableName();
    ListPtr* entry = table.Find(eventType);
    if (entry == nullptr) {
        // The null list is a placeholder: EnableListener dereferences the result of Find right
        // after this call, so the entry must exist by then.
        table.Add(std::string(eventType), nullptr);
        return;
    }
    // The first listener fixes the type for its name until the last one is removed. With a
    // Call<int> registered, adding a Call<string> throws and leaves the list as it was.
    if (*entry != nullptr && (*entry)->Type() != type) {
        throw EnabledListenerException(
            "Attempting to enable listener with inconsistent signature for event name " +
            std::string(eventType) + ". Current listeners have type " + (*entry)->TypeName() +
            " and listener being added has type " + typeName);
    }
}

void BroadcasterInner::OnListenerDisable(std::string_view eventType, const std::type_info& type) {
    const ListPtr* entry = tableName().Find(eventType);
    if (entry == nullptr) {
        throw EnabledListenerException("Attempting to disable listener for type " + std::string(eventType) +
                                       " but Broadcaster doesn't know about this event name.");
    }
    // Covers a list of another type as well as a null one; DisableListener casts the list
    // statically afterwards and relies on this test.
    if (*entry == nullptr || (*entry)->Type() != type) {
        throw EnabledListenerException("Attempting to disable listener with for event name " +
                                       std::string(eventType) + " but current listener is null.");
    }
}

void BroadcasterInner::OnListenerDisabled(std::string_view eventType) {
    Table& table = tableName();
    const ListPtr* entry = table.Find(eventType);
    if (entry != nullptr && *entry == nullptr) table.Remove(eventType);
}

void BroadcasterInner::OnBroadcastMessage(std::string_view eventType, TypeOfMessage mode) {
    // Only the entry's presence is tested, which is why emptied entries must be removed.
    if (mode == TypeOfMessage::requireReceiver && !tableName().Contains(eventType)) {
        throw MessageException("Sending message " + std::string(eventType) + " but no listener found.");
    }
}

BroadcasterInner::MessageException BroadcasterInner::GenerateMessageException(std::string_view eventType) {
    return MessageException("Sending message " + std::string(eventType) +
                            " but listeners have a different kind of signature than the broadcaster.");
}

void BroadcasterInner::ReportDeadListener(std::string_view eventType) {
    LogEx::W(Log::to, "[Broadcaster] a listener of " + std::string(eventType) +
                          " was skipped: its owner was destroyed without removing it");
}

}  // namespace DevelopeCommon
