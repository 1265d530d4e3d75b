// The event bus: Broadcaster<> sends events without argument, Broadcaster<T> events with one T.
// Listeners run at once, in the sender's call, first registered first; a send walks the list that
// was registered when it began, so listeners added or removed meanwhile count from the next send.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "foundation/DevelopeCommon/BroadcasterInner.h"

namespace DevelopeCommon {

template <class... T>
class Broadcaster {
    static_assert(sizeof...(T) <= 1, "events carry no argument or one");

public:
    using Listener = Call<T...>;
    using List = BroadcasterInner::TypedList<T...>;

    // Registers the listener under the name (the same one twice is called twice).
    static void EnableListener(std::string_view eventType, Listener handler) {
        BroadcasterInner::OnListenerEnable(eventType, typeid(Listener), detail::CallTypeName<T...>());
        BroadcasterInner::ListPtr& slot = *BroadcasterInner::tableName().Find(eventType);
        slot = List::Append(static_cast<const List*>(slot.get()), std::move(handler));
    }

    // Removes the last registration equal to the listener; one that is not registered changes nothing.
    static void DisableListener(std::string_view eventType, const Listener& handler) {
        BroadcasterInner::OnListenerDisable(eventType, typeid(Listener));
        BroadcasterInner::ListPtr& slot = *BroadcasterInner::tableName().Find(eventType);
        slot = List::Without(std::static_pointer_cast<const List>(slot), handler);
        BroadcasterInner::OnListenerDisabled(eventType);
    }

    static void SendEvent(std::string_view eventType, T... arg) {
        SendEvent(eventType, arg..., BroadcasterInner::receiverMode);
    }
    // Calls the name's listeners. A listener's error leaves the send at once and reaches the sender;
    // a listener whose owner was destroyed is skipped.
    static void SendEvent(std::string_view eventType, T... arg, TypeOfMessage mode) {
        BroadcasterInner::OnBroadcastMessage(eventType, mode);
        const BroadcasterInner::ListPtr* slot = BroadcasterInner::tableName().Find(eventType);
        if (slot == nullptr || *slot == nullptr) return;
        if ((*slot)->Type() != typeid(Listener)) throw BroadcasterInner::GenerateMessageException(eventType);
        // The snapshot keeps the list alive whatever the listeners register or remove.
        const std::shared_ptr<const List> list = std::static_pointer_cast<const List>(*slot);
        for (const auto& entry : list->entries) {
            if (!entry->call.IsAlive()) {
                if (!entry->reportedDead) {
                    entry->reportedDead = true;
                    BroadcasterInner::ReportDeadListener(eventType);
                }
                continue;
            }
            entry->call(arg...);
        }
    }

    // Writes one error line per registered name (listeners that were never removed); the typed
    // variants write nothing.
    static void PrintAllListen();
};

template <>
void Broadcaster<>::PrintAllListen();

template <class... T>
void Broadcaster<T...>::PrintAllListen() {
    for (const auto& entry : BroadcasterInner::tableName())
        (void)entry;
}

}  // namespace DevelopeCommon
