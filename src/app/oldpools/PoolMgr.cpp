// The group pool registry.
#include "app/oldpools/PoolMgr.h"

#include "foundation/LogEx.h"

// The key is the holder's name, not the object. A second holder with the same name gets the first
// one's pool, and its own resPath is ignored.
SceneObjectPool* PoolMgr::Create(engine::Object* holder, const std::string& resPath) {
    if (holder == nullptr) {
        LogEx::E(Log::Resources, "PoolMgr: a group pool needs a holder");
        return nullptr;
    }
    if (SceneObjectPool* existing = GetPool(holder->Name())) return existing;
    auto made = std::make_unique<SceneObjectPool>(holder, resPath);
    // The raw pointer is taken before the ownership moves into the registry. It stays valid until
    // Destory clears the registry, so callers must not delete it or keep it beyond that.
    SceneObjectPool* pool = made.get();
    pools.Add(holder->Name(), std::move(made));
    return pool;
}

SceneObjectPool* PoolMgr::Create(const std::string& groupName, const std::string& resPath) {
    if (SceneObjectPool* existing = GetPool(groupName)) return existing;
    auto made = std::make_unique<SceneObjectPool>(groupName, resPath);
    SceneObjectPool* pool = made.get();
    pools.Add(groupName, std::move(made));
    return pool;
}

SceneObjectPool* PoolMgr::GetPool(const std::string& groupName) const {
    const std::unique_ptr<SceneObjectPool>* pool = pools.Find(groupName);
    return pool ? pool->get() : nullptr;
}

// The group name doubles as the resource path of a pool made here, so this suits groups named
// after their path.
SceneObjectPool* PoolMgr::GetPoolSafe(const std::string& groupName) {
    if (SceneObjectPool* pool = GetPool(groupName)) return pool;
    return Create(groupName, groupName);
}

engine::Object* PoolMgr::GetSafe(const std::string& groupName, const std::string& name) {
    return GetPoolSafe(groupName)->GetSafe(name);
}

void PoolMgr::Put(const std::string& groupName, engine::Object* object) {
    SceneObjectPool* pool = GetPool(groupName);
    if (pool == nullptr) {
        LogEx::E(Log::Resources, "PoolMgr: no group {0}", groupName);
        return;
    }
    pool->Put(object);
}

void PoolMgr::Destory() {
    // The idle objects are destroyed before the registry is cleared, because the pool's own
    // destructor does not destroy them. Objects handed out at that time are left to their users.
    for (const auto& [name, pool] : pools)
        pool->Destroy();
    pools.Clear();
}
