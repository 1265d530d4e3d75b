// Delegate<Sig> and Event<Args...>: callbacks and multicast events.
//
// A delegate built from (object, member function) compares equal to another built from the same
// pair, so a listener can be removed the way it was added; one built from any other callable
// compares equal only to its own copies. When the object is an engine object or component
// (a Lifetime), the delegate is skipped once that object is destroyed.
// An Event may be changed while it is being sent: a listener removed during the send is not called
// any more in that send, one added during the send is called from the next send on.
#pragma once

#include <array>
#include <atomic>
#include <cstring>
#include <functional>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

namespace detail {
inline uint64_t NextDelegateId() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace detail

template <class Sig>
class Delegate;

template <class R, class... A>
class Delegate<R(A...)> {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Delegate> &&
                                                std::is_invocable_r_v<R, F&, A...>>>
    Delegate(F function) : function_(std::move(function)), id_(detail::NextDelegateId()) {}

    // A callable tied to the life of an engine object: skipped once the owner is destroyed.
    template <class F>
    Delegate(const Lifetime& owner, F function)
        : function_(std::move(function)), id_(detail::NextDelegateId()) {
        BindOwner(&owner);
    }

    template <class T>
    Delegate(T* object, R (T::*method)(A...)) {
        BindMethod(object, method);
        function_ = [object, method](A... args) -> R { return (object->*method)(std::forward<A>(args)...); };
    }
    template <class T>
    Delegate(T* object, R (T::*method)(A...) const) {
        BindMethod(object, method);
        function_ = [object, method](A... args) -> R { return (object->*method)(std::forward<A>(args)...); };
    }

    explicit operator bool() const { return static_cast<bool>(function_); }
    // False once a bound engine object has been destroyed.
    bool IsAlive() const { return function_ && (!hasOwner_ || owner_.Get() != nullptr); }

    // Calls the function; a delegate whose owner is gone, or an empty one, returns R's default.
    R operator()(A... args) const {
        if (!IsAlive()) {
            if constexpr (std::is_void_v<R>) {
                return;
            } else {
                return R{};
            }
        }
        return function_(std::forward<A>(args)...);
    }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        if (a.object_ || b.object_) {
            return a.object_ == b.object_ && a.methodType_ == b.methodType_ &&
                   (a.methodType_ == nullptr || *a.methodType_ == *b.methodType_) && a.method_ == b.method_;
        }
        return a.id_ == b.id_;
    }

private:
    template <class T>
    void BindOwner(const T* object) {
        if constexpr (std::is_base_of_v<Lifetime, T>) {
            owner_ = const_cast<Lifetime*>(static_cast<const Lifetime*>(object));
            hasOwner_ = true;
        }
    }
    template <class T, class M>
    void BindMethod(T* object, M method) {
        static_assert(sizeof(M) <= sizeof(method_), "member function pointer too large");
        object_ = object;
        methodType_ = &typeid(M);
        std::memcpy(method_.data(), &method, sizeof(M));
        BindOwner(object);
    }

    std::function<R(A...)> function_;
    const void* object_ = nullptr;
    const std::type_info* methodType_ = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> method_{};
    uint64_t id_ = 0;
    Ref<Lifetime> owner_;
    bool hasOwner_ = false;
};

template <class... A>
class Event {
public:
    using Listener = Delegate<void(A...)>;

    void Add(Listener listener) {
        if (!listener) return;
        entries_.push_back({std::move(listener), false});
    }
    // Removes the most recently added listener equal to the given one; false when there is none.
    bool Remove(const Listener& listener) {
        for (size_t i = entries_.size(); i-- > 0;) {
            Entry& entry = entries_[i];
            if (!entry.removed && entry.listener == listener) {
                entry.removed = true;
                dirty_ = true;
                Compact();
                return true;
            }
        }
        return false;
    }
    void Clear() {
        for (Entry& entry : entries_) entry.removed = true;
        dirty_ = true;
        Compact();
    }
    bool Contains(const Listener& listener) const {
        for (const Entry& entry : entries_)
            if (!entry.removed && entry.listener == listener) return true;
        return false;
    }
    size_t Count() const {
        size_t count = 0;
        for (const Entry& entry : entries_) count += entry.removed ? 0 : 1;
        return count;
    }
    bool Empty() const { return Count() == 0; }

    Event& operator+=(Listener listener) {
        Add(std::move(listener));
        return *this;
    }
    Event& operator-=(const Listener& listener) {
        Remove(listener);
        return *this;
    }

    // Calls each listener present when the send began, in the order they were added.
    void Invoke(A... args) {
        ++sending_;
        struct Guard {
            Event* event;
            ~Guard() {
                if (--event->sending_ == 0) event->Compact();
            }
        } guard{this};
        const size_t count = entries_.size();
        for (size_t i = 0; i < count; ++i) {
            // Index access: listeners may add to the list while it is being walked.
            if (entries_[i].removed) continue;
            Listener listener = entries_[i].listener;
            if (listener.IsAlive()) listener(args...);
        }
    }
    void operator()(A... args) { Invoke(std::forward<A>(args)...); }

private:
    struct Entry {
        Listener listener;
        bool removed;
    };
    void Compact() {
        if (sending_ > 0 || !dirty_) return;
        std::erase_if(entries_, [](const Entry& entry) { return entry.removed; });
        dirty_ = false;
    }

    std::vector<Entry> entries_;
    int sending_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
