// BroadcasterInner: the one table of the event bus (event name -> listener list) and the checks
// shared by Broadcaster<> (no argument) and Broadcaster<T> (one argument).
#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/base/Dictionary.h"
#include "engine/core/Event.h"
#include "engine/core/TypeName.h"

namespace DevelopeCommon {

// How a send treats a name nobody listens to.
enum class TypeOfMessage {
    requireReceiver = 0,      // an error
    dontRequireReceiver = 1,  // nothing happens
};

// The listener types: Call<> takes nothing, Call<T> one T. A listener built from (owner, member
// function) equals any other built from the same pair, which is how removals find it.
template <class... T>
using Call = engine::Delegate<void(T...)>;

namespace detail {

// The name a listener type shows in error texts: "Call", "Call<int>", "Call<string>".
template <class T>
std::string ArgumentTypeName() {
    if constexpr (std::is_same_v<T, int>)
        return "int";
    else if constexpr (std::is_same_v<T, float>)
        return "float";
    else if constexpr (std::is_same_v<T, bool>)
        return "bool";
    else if constexpr (std::is_same_v<T, std::string>)
        return "string";
    else
        return engine::ShortTypeName<T>();
}
template <class... T>
const std::string& CallTypeName() {
    static const std::string name = [] {
        if constexpr (sizeof...(T) == 0) {
            return std::string("Call");
        } else {
            return "Call<" + (ArgumentTypeName<T>() + ...) + ">";
        }
    }();
    return name;
}

}  // namespace detail

class BroadcasterInner {
public:
    class EnabledListenerException : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };
    class MessageException : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // An immutable list of listeners of one listener type; adding or removing makes a new list.
    class ListenerList {
    public:
        virtual ~ListenerList() = default;
        virtual const std::type_info& Type() const = 0;
        virtual const std::string& TypeName() const = 0;
        virtual size_t Count() const = 0;
    };
    using ListPtr = std::shared_ptr<const ListenerList>;

    // Listeners of one exact type Call<T...>, first registered first.
    template <class... T>
    class TypedList final : public ListenerList {
    public:
        struct Entry {
            Call<T...> call;
            mutable bool reportedDead = false;  // its dead owner was logged once already
        };

        const std::type_info& Type() const override { return typeid(Call<T...>); }
        const std::string& TypeName() const override { return detail::CallTypeName<T...>(); }
        size_t Count() const override { return entries.size(); }

        // A new list: this one's listeners (none for a null list), then the new one.
        static ListPtr Append(const TypedList* list, Call<T...> call) {
            auto made = std::make_shared<TypedList>();
            if (list) made->entries = list->entries;
            made->entries.push_back(std::make_shared<Entry>(Entry{std::move(call)}));
            return made;
        }
        // A new list without the last listener equal to the given one: the same list when there is
        // none, null when nothing is left.
        static ListPtr Without(const std::shared_ptr<const TypedList>& list, const Call<T...>& call) {
            for (size_t i = list->entries.size(); i-- > 0;) {
                if (list->entries[i]->call == call) {
                    if (list->entries.size() == 1) return nullptr;
                    auto made = std::make_shared<TypedList>();
                    made->entries = list->entries;
                    made->entries.erase(made->entries.begin() + static_cast<std::ptrdiff_t>(i));
                    return made;
                }
            }
            return list;
        }

        std::vector<std::shared_ptr<const Entry>> entries;
    };

    using Table = engine::Dictionary<std::string, ListPtr>;

    // The bus's table, made empty on first use and never cleared. An event name has an entry
    // exactly while at least one listener is registered under it.
    static Table& tableName();
    // The mode of a send that names none.
    static inline TypeOfMessage receiverMode = TypeOfMessage::requireReceiver;

    // Before a registration: makes the name's entry, and refuses a listener of another type than
    // the name's.
    static void OnListenerEnable(std::string_view eventType, const std::type_info& type,
                                 const std::string& typeName);
    // Before a removal: refuses a name without an entry, and an entry of another listener type.
    static void OnListenerDisable(std::string_view eventType, const std::type_info& type);
    // After a removal: drops the name's entry when its list is gone.
    static void OnListenerDisabled(std::string_view eventType);
    // Before a send: with requireReceiver a name without listeners is an error.
    static void OnBroadcastMessage(std::string_view eventType, TypeOfMessage mode);
    static MessageException GenerateMessageException(std::string_view eventType);

    // Writes that a listener was skipped because its owner was destroyed without removing it.
    static void ReportDeadListener(std::string_view eventType);
};

}  // namespace DevelopeCommon
