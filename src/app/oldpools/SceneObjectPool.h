// SceneObjectPool: idle scene objects of one group, one first-in first-out queue per template name,
// filled from templates at once or from a resource path through the load queue. Idle objects wait
// inactive under the group object; an instance's object name is its template name.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/loader/ILoadingInfo.h"
#include "engine/base/Dictionary.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

class SceneObjectPool {
public:
    using FinishCallback = std::function<void()>;
    using GetCallback = std::function<void(engine::Object* object)>;

    // One asynchronous fill waiting for its load.
    struct AsyncInfo {
        std::string name;  // the template name the load fills
        int32_t instCount = 0;
        FinishCallback onFinish;
        LoadingInfoPtr loadingInfo;
    };

    // Idle objects wait under the group object; resPath (such as "Prefabs/Battle/") is put in front
    // of a template name for asynchronous fills.
    SceneObjectPool(engine::Object* group, std::string resPath);
    // The group is a new empty object of that name.
    SceneObjectPool(const std::string& groupName, std::string resPath);
    ~SceneObjectPool();
    SceneObjectPool(const SceneObjectPool&) = delete;
    SceneObjectPool& operator=(const SceneObjectPool&) = delete;

    void Init(engine::Object* group, std::string resPath);
    engine::Object* group() const { return group_.Get(); }
    const std::string& path() const { return path_; }

    // Registers the template and an empty queue under the name, then makes instCount instances.
    void MakePool(const std::string& name, engine::Object* tmpl, int32_t instCount);
    // The same with the template registry's template of that name; nothing when there is none.
    void MakePool(const std::string& name, int32_t instCount);
    // count new instances of the name's template into its queue.
    void InstantiateToPool(const std::string& name, int32_t count);
    // Back into the queue of its object name, inactive under the group. An object whose name has
    // no queue here, or that is queued already, is refused with a log line.
    void Put(engine::Object* object);
    // The longest-idle object of the name, activated; an empty queue grows by one first. None for
    // a name without a queue.
    engine::Object* Get(const std::string& name);
    // Get; for a name without a queue, five instances of the registry template are made first.
    engine::Object* GetSafe(const std::string& name);
    // Loads path + name through the load queue; once it is loaded, a name that has a template gets
    // one more instance, otherwise the loaded template is registered under the name with instCount
    // instances. Then onFinish runs (also when nothing could be loaded, which is logged).
    void MakePoolAsync(const std::string& name, int32_t instCount, FinishCallback onFinish);
    // onFinish gets Get(name) at once when that gives an object, else after an asynchronous fill
    // of one instance.
    void GetAsync(const std::string& name, GetCallback onFinish);
    // Destroys every idle object and forgets every queue and template.
    void Destroy();

    bool HasQueue(const std::string& name) const { return pool.Contains(name); }
    size_t IdleCount(const std::string& name) const;

private:
    using Queue = std::deque<engine::Ref<engine::Object>>;

    void OnLoaded(ILoadingInfo& info);

    engine::Dictionary<std::string, engine::Ref<engine::Object>> templates_;
    engine::Dictionary<std::string, Queue> pool;
    std::string path_;
    engine::Ref<engine::Object> group_;
    std::vector<AsyncInfo> asyncInfos_;
    // Load callbacks hold it weakly: a pool destroyed before its load finishes is left alone.
    std::shared_ptr<SceneObjectPool*> self_;
};
