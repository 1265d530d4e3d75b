// PoolMgr: the registry of scene-object pools by group name (an earlier design beside the live
// pool registry), each group pool holding queues per template name.
#pragma once

#include <memory>
#include <string>

#include "app/oldpools/SceneObjectPool.h"
#include "engine/base/Dictionary.h"
#include "engine/core/Object.h"
#include "foundation/SingletonMono.h"

class PoolMgr : public SingletonMono<PoolMgr> {
public:
    PoolMgr() = default;
    PoolMgr(const PoolMgr&) = delete;
    PoolMgr& operator=(const PoolMgr&) = delete;

    // The pool registered under the holder's name, else a new one whose idle objects wait under
    // the holder. Null for no holder.
    SceneObjectPool* Create(engine::Object* holder, const std::string& resPath);
    // The pool registered under the name, else a new one under a new empty object of that name.
    SceneObjectPool* Create(const std::string& groupName, const std::string& resPath);
    SceneObjectPool* GetPool(const std::string& groupName) const;
    SceneObjectPool* operator[](const std::string& groupName) const { return GetPool(groupName); }
    // The registered pool, else Create(groupName, groupName).
    SceneObjectPool* GetPoolSafe(const std::string& groupName);
    // GetSafe of the name in GetPoolSafe(groupName).
    engine::Object* GetSafe(const std::string& groupName, const std::string& name);
    // Put into the registered group; a group without a pool is logged and the object left alone.
    void Put(const std::string& groupName, engine::Object* object);
    // Destroys every group's idle objects and forgets every group.
    void Destory();

    size_t GroupCount() const { return pools.Count(); }

private:
    engine::Dictionary<std::string, std::unique_ptr<SceneObjectPool>> pools;
};
