// ObjectPoolN: a first-in first-out pool of plain objects whose type is chosen when the pool is
// made, so one table of pools (keyed by type) can serve every screen's open-parameter type.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "engine/core/TypeName.h"
#include "foundation/LogEx.h"

// Base is the common, polymorphic base of what the pools of one table hold.
template <class Base>
class ObjectPoolN {
    static_assert(std::is_polymorphic_v<Base>, "ObjectPoolN<Base> needs a polymorphic Base");

public:
    // The runtime type of the pooled objects: which type, and how a new one is made.
    class Type {
    public:
        // T must derive from Base and have a parameterless constructor.
        template <class T>
        static Type Of() {
            static_assert(std::is_base_of_v<Base, T>, "the pooled type must derive from the pool's base");
            static_assert(std::is_default_constructible_v<T>,
                          "the pooled type needs a parameterless constructor");
            return Type(typeid(T), engine::TypeName<T>(),
                        [] { return std::shared_ptr<Base>(std::make_shared<T>()); });
        }
        std::type_index Index() const { return index_; }
        const std::string& Name() const { return name_; }
        std::shared_ptr<Base> New() const { return make_(); }

    private:
        Type(std::type_index index, std::string name, std::function<std::shared_ptr<Base>()> make)
            : index_(index), name_(std::move(name)), make_(std::move(make)) {}
        std::type_index index_;
        std::string name_;
        std::function<std::shared_ptr<Base>()> make_;
    };

    ObjectPoolN(Type t, int32_t capacity, int32_t initialCount) : _type(std::move(t)) {
        InitPool(_type, capacity, initialCount);
    }

    // Starts afresh with the type and, when initialCount > 0, that many new objects queued. The
    // capacity is only a storage hint; the queue grows past it.
    void InitPool(Type t, int32_t /*capacity*/, int32_t initialCount) {
        _type = std::move(t);
        _pool.clear();
        for (int32_t i = 0; i < initialCount; ++i)
            _pool.push_back(CreateInstance());
    }

    // A new object of the pool's type.
    std::shared_ptr<Base> CreateInstance() const { return _type.New(); }

    // The oldest queued object, or a new one when the queue is empty.
    std::shared_ptr<Base> Get() {
        if (_pool.empty()) return CreateInstance();
        std::shared_ptr<Base> e = std::move(_pool.front());
        _pool.pop_front();
        return e;
    }
    // Get, as a T; an object that is not a T gives none and is not queued again.
    template <class T>
    std::shared_ptr<T> Get() {
        return std::dynamic_pointer_cast<T>(Get());
    }

    // Queues the object, as it is (no reset, no upper limit). Refused with a log line, and false:
    // none, an object of another type, and an object already queued (handing it out twice would
    // give one parameter object to two screens).
    bool Put(std::shared_ptr<Base> e) {
        if (!e) {
            LogEx::E(Log::UI, "ObjectPoolN<{0}>: no object to put back", _type.Name());
            return false;
        }
        const Base& object = *e;
        if (std::type_index(typeid(object)) != _type.Index()) {
            LogEx::E(Log::UI, "ObjectPoolN<{0}>: an object of another type was put back", _type.Name());
            return false;
        }
        if (std::find(_pool.begin(), _pool.end(), e) != _pool.end()) {
            LogEx::E(Log::UI, "ObjectPoolN<{0}>: the object is already in the pool", _type.Name());
            return false;
        }
        _pool.push_back(std::move(e));
        return true;
    }

    const Type& PoolType() const { return _type; }
    // Objects waiting in the queue.
    size_t Count() const { return _pool.size(); }

private:
    Type _type;
    std::deque<std::shared_ptr<Base>> _pool;
};
