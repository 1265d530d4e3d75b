// Singleton<T>: a plain manager object made once, under a lock, through T's non-public parameterless
// constructor. T declares `friend class Singleton<T>;` and makes every constructor non-public.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/TypeName.h"

template <class T>
class Singleton {
public:
    virtual ~Singleton() = default;

    // The instance, made on first use. A T that can be built from outside (a public default, copy
    // or move constructor) is refused with std::logic_error, and nothing is stored.
    static T& In() {
        T* current = _instance.load(std::memory_order_seq_cst);
        if (current == nullptr) {
            CreateInstance();
            current = _instance.load(std::memory_order_seq_cst);
        }
        return *current;
    }
    static bool IsValid() { return _instance.load(std::memory_order_seq_cst) != nullptr; }

    // Forgets the instance without taking the lock; the next In makes a new one. The old object
    // stays allocated until the program ends, so references taken from it remain valid.
    virtual void Clear() {
        T* old = _instance.exchange(nullptr, std::memory_order_seq_cst);
        if (old != nullptr) {
            std::lock_guard<std::mutex> lock(RetiredLock());
            Retired().emplace_back(old);
        }
    }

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
    static void CreateInstance() {
        std::lock_guard<std::mutex> lock(_syncobj);
        if (_instance.load(std::memory_order_seq_cst) != nullptr) return;  // another caller made it
        if constexpr (HasPublicConstructor()) {
            throw std::logic_error(
                engine::ShortTypeName<T>() +
                " has at least one accesible ctor making it impossible to enforce singleton behaviour");
        } else {
            _instance.store(new T(), std::memory_order_seq_cst);
        }
    }
    static std::mutex& RetiredLock() {
        static std::mutex lock;
        return lock;
    }
    static std::vector<std::unique_ptr<T>>& Retired() {
        static std::vector<std::unique_ptr<T>> retired;
        return retired;
    }

    static inline std::mutex _syncobj;
    static inline std::atomic<T*> _instance{nullptr};
};
