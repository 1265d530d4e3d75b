// Velmora::PoolingSystem::PoolMan: the pool registry, one pool per pool key, every pool's holder
// under the registry's own object, which lives for the whole run. Each scene's set-up empties it
// (DestroyAll) and creates that scene's pools.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "app/Velmora/PoolingSystem/Pool.h"
#include "app/Velmora/PoolingSystem/PoolBase.h"
#include "engine/base/Dictionary.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "foundation/LogEx.h"
#include "foundation/SingletonMono.h"

namespace Velmora::PoolingSystem {

class PoolMan : public SingletonMono<PoolMan> {
public:
    PoolMan() = default;
    PoolMan(const PoolMan&) = delete;
    PoolMan& operator=(const PoolMan&) = delete;

    // The registry's own object becomes the root of the pools; the table starts empty (pools
    // left from before are disposed).
    void Init();

    // The pool of that key when there is one (of element kind T; another kind is an error, logged,
    // and gives none); otherwise a new pool under the root. The holder argument is not used: every
    // pool makes its own holder.
    template <class T>
    Pool<T>* CreatePool(const std::string& poolKey, typename Pool<T>::CreateFunc create,
                        engine::Object* holder = nullptr) {
        (void)holder;
        if (std::unique_ptr<PoolBase>* existing = _pools.Find(poolKey)) {
            auto* pool = dynamic_cast<Pool<T>*>(existing->get());
            if (pool == nullptr)
                LogEx::E(Log::Resources, "PoolMan: the pool {0} holds another kind", poolKey);
            return pool;
        }
        auto pool = std::make_unique<Pool<T>>(poolKey, std::move(create), Root());
        Pool<T>* made = pool.get();
        _pools.Add(poolKey, std::move(pool));
        return made;
    }

    // The key's pool's Get. None, with a log line, for a key without a pool of T.
    template <class T>
    T* Get(std::string_view poolKey, std::string_view templateName, engine::Object* parent) {
        Pool<T>* pool = GetPool<T>(poolKey);
        return pool != nullptr ? pool->Get(templateName, parent) : nullptr;
    }

    // The key's pool's Put. A key without a pool of T is logged and the object left as it is.
    template <class T>
    void Put(std::string_view poolKey, T* source) {
        if (Pool<T>* pool = GetPool<T>(poolKey)) pool->Put(source);
    }

    // Disposes the key's pool and removes the key; false (logged) when there is no pool of T.
    template <class T>
    bool Destroy(std::string_view poolKey) {
        if (GetPool<T>(poolKey) == nullptr) return false;
        std::unique_ptr<PoolBase> pool = std::move(*_pools.Find(poolKey));
        _pools.Remove(poolKey);
        pool->Dispose();
        return true;
    }

    // Disposes every pool in the table's order and empties the table; the root stays.
    void DestroyAll();

    // For checks and tests: the key's pool of T, or none (no log line).
    template <class T>
    Pool<T>* FindPool(std::string_view poolKey) const {
        const std::unique_ptr<PoolBase>* pool = _pools.Find(poolKey);
        return pool != nullptr ? dynamic_cast<Pool<T>*>(pool->get()) : nullptr;
    }
    bool HasPool(std::string_view poolKey) const { return _pools.Contains(poolKey); }
    size_t PoolCount() const { return _pools.Count(); }
    engine::Object* Root();

    // The pools go with the registry.
    void OnDestroy() override;

private:
    template <class T>
    Pool<T>* GetPool(std::string_view poolKey) {
        const std::unique_ptr<PoolBase>* pool = _pools.Find(poolKey);
        if (pool == nullptr) {
            LogEx::E(Log::Resources, "PoolMan: no pool {0}", poolKey);
            return nullptr;
        }
        auto* typed = dynamic_cast<Pool<T>*>(pool->get());
        if (typed == nullptr) LogEx::E(Log::Resources, "PoolMan: the pool {0} holds another kind", poolKey);
        return typed;
    }

    engine::Ref<engine::Object> _root;
    engine::Dictionary<std::string, std::unique_ptr<PoolBase>> _pools;
};

}  // namespace Velmora::PoolingSystem
