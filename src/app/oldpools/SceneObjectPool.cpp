// Group pools of scene objects, filled at once or through the load queue.
#include "app/oldpools/SceneObjectPool.h"

#include <algorithm>

#include "app/ResourceMan.h"
#include "app/loader/ResourceLoader.h"
#include "foundation/LogEx.h"

namespace {

// How many instances GetSafe makes at once when a plain Get comes back empty.
constexpr int32_t kSafeInstanceCount = 5;

}  // namespace

// self_ is a shared handle holding this pool's address. Load callbacks keep only a weak pointer to
// it, so once the pool is gone their lock fails instead of reaching a dead pool.
SceneObjectPool::SceneObjectPool(engine::Object* group, std::string resPath)
    : self_(std::make_shared<SceneObjectPool*>(this)) {
    Init(group, std::move(resPath));
}

SceneObjectPool::SceneObjectPool(const std::string& groupName, std::string resPath)
    : self_(std::make_shared<SceneObjectPool*>(this)) {
    Init(engine::Object::Create(groupName), std::move(resPath));
}

// Leaves the idle objects in the scene; call Destroy first to remove them. The end of self_ also
// cuts off the callbacks of loads still running.
SceneObjectPool::~SceneObjectPool() = default;

void SceneObjectPool::Init(engine::Object* group, std::string resPath) {
    group_ = group;
    path_ = std::move(resPath);
}

// Registers the template, or replaces a known one, and adds instCount instances to whatever is
// queued. Making 5 and then 3 of one name leaves 8 idle if none was taken; instances made earlier
// keep the old template's look.
void SceneObjectPool::MakePool(const std::string& name, engine::Object* tmpl, int32_t instCount) {
    if (tmpl == nullptr) {
        LogEx::E(Log::Resources, "SceneObjectPool: no template for {0}", name);
        return;
    }
    if (engine::Ref<engine::Object>* known = templates_.Find(name)) {
        *known = tmpl;
    } else {
        templates_.Add(name, engine::Ref<engine::Object>(tmpl));
    }
    // The queue must exist before the instances are made, because Put turns away an object whose
    // name has no queue.
    if (!pool.Contains(name)) pool.Add(name, Queue{});
    InstantiateToPool(name, instCount);
}

// Takes the template from the resource registry by its bare name; path_ plays a part only in
// MakePoolAsync.
void SceneObjectPool::MakePool(const std::string& name, int32_t instCount) {
    ResourceMan* resources = ResourceMan::In();
    engine::Object* tmpl = resources ? resources->GetPrefab(name) : nullptr;
    if (tmpl == nullptr) return;  // the registry has logged the miss
    MakePool(name, tmpl, instCount);
}

void SceneObjectPool::InstantiateToPool(const std::string& name, int32_t count) {
    const engine::Ref<engine::Object>* tmpl = templates_.Find(name);
    // Two cases are caught: a name that was not registered, and a template object destroyed since,
    // which leaves its reference empty.
    if (tmpl == nullptr || !*tmpl) {
        LogEx::E(Log::Resources, "SceneObjectPool: no template for {0}", name);
        return;
    }
    for (int32_t i = 0; i < count; ++i) {
        // Under the group with the template's local placement (local values kept).
        engine::Object* instance = engine::Object::Instantiate(*tmpl->Get(), group_.Get());
        // Put finds the queue by the object's name, so the instance must carry the pool's name
        // before it is put in.
        instance->SetName(name);
        Put(instance);
    }
}

// Takes back an object by its current name, so one renamed while in use finds no queue or lands in
// another. A refused object is left as it is, still active if it was.
void SceneObjectPool::Put(engine::Object* object) {
    if (object == nullptr || object->IsDestroyed()) {
        LogEx::E(Log::Resources, "SceneObjectPool: nothing to put back");
        return;
    }
    Queue* queue = pool.Find(object->Name());
    if (queue == nullptr) {
        LogEx::E(Log::Resources, "SceneObjectPool: {0} has no queue in this pool", object->Name());
        return;
    }
    // An object queued twice would be handed to two callers at once. The scan walks the whole
    // queue, so its cost grows with the number of idle objects.
    if (std::find(queue->begin(), queue->end(), engine::Ref<engine::Object>(object)) != queue->end()) {
        LogEx::E(Log::Resources, "SceneObjectPool: {0} is queued already", object->Name());
        return;
    }
    object->SetActive(false);
    // If the group object is gone, the instance keeps its present parent but is queued all the
    // same.
    if (engine::Object* group = group_.Get()) object->SetParent(group, false);
    queue->emplace_back(object);
}

// Hands out the object that has been idle longest, and grows a drained queue by one: with 5
// queued, the sixth Get in a row makes a new instance. Null means that the name has no queue, or
// that its template is gone and nothing live is queued.
engine::Object* SceneObjectPool::Get(const std::string& name) {
    Queue* queue = pool.Find(name);
    if (queue == nullptr) return nullptr;
    // Objects destroyed while idle are passed over.
    while (!queue->empty() && !queue->front())
        queue->pop_front();
    if (queue->empty()) {
        // The new instance arrives in the queue through Put, switched off, and is taken from there
        // like the others.
        InstantiateToPool(name, 1);
        while (!queue->empty() && !queue->front())
            queue->pop_front();
        if (queue->empty()) return nullptr;
    }
    engine::Object* object = queue->front().Get();
    // From here on the pool holds no reference to the object: the caller must Put it back for
    // reuse, and Destroy won't reach it.
    queue->pop_front();
    object->SetActive(true);
    return object;
}

// On a first request the pool makes 5 instances, hands out one and keeps 4 idle. When the prefab
// is missing, MakePool adds nothing and the second Get is the final answer, which may be null.
engine::Object* SceneObjectPool::GetSafe(const std::string& name) {
    if (engine::Object* object = Get(name)) return object;
    MakePool(name, kSafeInstanceCount);
    return Get(name);
}

// Only records the fill and starts the load; the instances are made in OnLoaded. onFinish signals
// the end, not success: it also runs at once when the load can't start.
void SceneObjectPool::MakePoolAsync(const std::string& name, int32_t instCount, FinishCallback onFinish) {
    AsyncInfo info;
    info.name = name;
    info.instCount = instCount;
    info.onFinish = std::move(onFinish);
    // The path and the name are joined as they are, so the path has to bring its own separator:
    // "Fx/" and "Spark" give "Fx/Spark".
    info.loadingInfo = ResourceLoader::LoadAsync(path_ + name);
    if (!info.loadingInfo) {
        LogEx::E(Log::Resources, "SceneObjectPool: {0} cannot be loaded now", name);
        if (info.onFinish) info.onFinish();
        return;
    }
    // A copy of the handle is kept because the next line moves info away, and the callback is
    // still to be set on it.
    LoadingInfoPtr loading = info.loadingInfo;
    // Stored before the callback is set, so that even a callback fired straight away finds this
    // fill.
    asyncInfos_.push_back(std::move(info));
    // One callback serves every fill waiting on this load: a second fill of the same path
    // replaces the handle's callback, and must not lose the first fill's answer.
    std::weak_ptr<SceneObjectPool*> weak = self_;
    loading->SetCallback(nullptr, [weak](ILoadingInfo& loaded) {
        if (const std::shared_ptr<SceneObjectPool*> self = weak.lock()) (*self)->OnLoaded(loaded);
    });
}

// Works in two passes: the fills waiting on this load are first moved out of asyncInfos_, then
// carried out. An onFinish may start another fill, which adds to asyncInfos_ and would invalidate
// the iterators of the first pass.
void SceneObjectPool::OnLoaded(ILoadingInfo& info) {
    std::vector<AsyncInfo> ready;
    for (auto it = asyncInfos_.begin(); it != asyncInfos_.end();) {
        if (it->loadingInfo.get() == &info) {
            ready.push_back(std::move(*it));
            it = asyncInfos_.erase(it);
        } else {
            ++it;
        }
    }
    for (AsyncInfo& fill : ready) {
        // Registered under the name asked for (not path + name), so the Get that follows finds it.
        if (templates_.Contains(fill.name)) {
            InstantiateToPool(fill.name, 1);
        } else if (engine::Object* tmpl = info.GetAsset<engine::Object>()) {
            MakePool(fill.name, tmpl, fill.instCount);
        } else {
            LogEx::E(Log::Resources, "SceneObjectPool: {0} loaded no template", info.name());
        }
        // Runs after a failed load too, so a waiting caller is answered; the callback from
        // GetAsync then finds nothing and passes on null.
        if (fill.onFinish) fill.onFinish();
    }
}

// Answers before returning when Get can serve the name, which includes growing a drained queue.
// Otherwise it loads the template, has one instance made and takes it in the callback. The
// receiver must be ready for both timings and for a null object.
void SceneObjectPool::GetAsync(const std::string& name, GetCallback onFinish) {
    if (engine::Object* object = Get(name)) {
        if (onFinish) onFinish(object);
        return;
    }
    std::weak_ptr<SceneObjectPool*> weak = self_;
    MakePoolAsync(name, 1, [weak, name, onFinish] {
        const std::shared_ptr<SceneObjectPool*> self = weak.lock();
        engine::Object* object = self ? (*self)->Get(name) : nullptr;
        if (onFinish) onFinish(object);
    });
}

// Reaches idle objects only. The templates are forgotten too, so Get answers null for the old
// names until they are filled again.
void SceneObjectPool::Destroy() {
    for (const auto& [name, queue] : pool) {
        for (const engine::Ref<engine::Object>& idle : queue)
            engine::Object::Destroy(idle.Get());
    }
    pool.Clear();
    templates_.Clear();
}

// Counts live references only: with 5 queued and 2 of them destroyed meanwhile, the answer is 3.
// The dead entries stay in the queue until Get reaches them.
size_t SceneObjectPool::IdleCount(const std::string& name) const {
    const Queue* queue = pool.Find(name);
    if (queue == nullptr) return 0;
    return static_cast<size_t>(
        std::count_if(queue->begin(), queue->end(), [](const auto& r) { return bool(r); }));
}
