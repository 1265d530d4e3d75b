// Singleton<T>: a plain manager object made once, under a lock, through T's non-public parameterless
// constructor. T declares `friend class Singleton<T>;` and makes every constructor non-public.
// The instance belongs to the run (RunState): a new runtime starts without one.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/TypeName.h"
#include "foundation/RunState.h"

template <class T>
class Singleton {
public:
    virtual ~Singleton() = default;

    // The instance, made on first use. A T that can be built from outside (a public default, copy
    // or move constructor) is refused with std::logic_error, and nothing is stored.
    static T& In() {
        Slot& slot = Current();
        T* current = slot.instance.load(std::memory_order_seq_cst);
        if (current == nullptr) {
            CreateInstance(slot);
            current = slot.instance.load(std::memory_order_seq_cst);
        }
        return *current;
    }
    static bool IsValid() { return Current().instance.load(std::memory_order_seq_cst) != nullptr; }

    // Forgets the instance without taking the creation lock; the next In makes a new one. The old
    // object stays allocated until the run ends, so references taken from it remain valid.
    virtual void Clear() { Current().instance.store(nullptr, std::memory_order_seq_cst); }

    static constexpr bool HasPublicConstructor() {
        return std::is_default_constructible_v<T> || std::is_copy_constructible_v<T> ||
               std::is_move_constructible_v<T>;
    }

protected:
    Singleton() = default;
    // Not copyable, so a T gets no public copy or move constructor from its base.
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

private:
    struct Slot {
        std::atomic<T*> instance{nullptr};
        std::vector<std::unique_ptr<T>> made;  // every instance of the run, the forgotten ones too
    };

    // The run's slot. The look-up is locked too, since callers may come from other threads.
    static Slot& Current() {
        std::lock_guard<std::mutex> lock(_lookup);
        return RunState<Slot>();
    }
    static void CreateInstance(Slot& slot) {
        std::lock_guard<std::mutex> lock(_syncobj);
        if (slot.instance.load(std::memory_order_seq_cst) != nullptr) return;  // another caller made it
        if constexpr (HasPublicConstructor()) {
            throw std::logic_error(
                engine::ShortTypeName<T>() +
                " has at least one accesible ctor making it impossible to enforce singleton behaviour");
        } else {
            slot.made.emplace_back(new T());
            slot.instance.store(slot.made.back().get(), std::memory_order_seq_cst);
        }
    }

    static inline std::mutex _syncobj;
    static inline std::mutex _lookup;
};
