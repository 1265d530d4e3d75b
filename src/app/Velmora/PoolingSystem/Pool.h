// Velmora::PoolingSystem::Pool<T>: idle instances of templates, one first-in first-out queue per
// template name, made by the pool's create function and grown by one when a queue runs dry.
// Idle instances are inactive under the pool's holder; an instance's object name is its template
// name, which is how Put finds its queue.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "app/Velmora/PoolingSystem/PoolBase.h"
#include "app/Velmora/PoolingSystem/PoolParam.h"
#include "engine/base/Dictionary.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "foundation/LogEx.h"

namespace Velmora::PoolingSystem {

template <class T>
class Pool : public PoolBase {
    static_assert(std::is_base_of_v<engine::Component, T>, "a pool holds components");

public:
    // Makes one new instance of a template; returns the instance's T (none when it cannot).
    using CreateFunc = std::function<T*(const std::string& templateName, const PoolParam& param)>;

    // The holder argument is not used: the pool makes its own holder, named after the key, under root.
    Pool(std::string poolKey, CreateFunc create, engine::Object* root, engine::Object* holder = nullptr) {
        Init(std::move(poolKey), std::move(create), root, holder);
    }
    ~Pool() override { Dispose(); }
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    // Adds initCount new instances to the template's queue. The first preload's parameter of a
    // template is kept for growth; later preloads add instances and keep it.
    void Preload(const std::string& templateName, const PoolParam& param, int32_t initCount) {
        if (_isDisposed) {
            LogEx::E(Log::Resources, "Pool {0}: preload of {1} after the pool was disposed", _poolKey,
                     templateName);
            return;
        }
        Queue& queue = GetAddQ(templateName);
        _preloadDatas.TryAdd(templateName, param);
        for (int32_t i = 0; i < initCount; ++i) {
            if (T* instance = New(templateName, param)) queue.emplace_back(instance);
        }
    }

    // expendCount more instances with the template's first preload parameter; nothing for a
    // template that was never preloaded.
    void Expend(const std::string& templateName, int32_t expendCount) {
        const PoolParam* param = _preloadDatas.Find(templateName);
        if (param == nullptr) return;
        const PoolParam copy = *param;  // Preload may add entries
        Preload(templateName, copy, expendCount);
    }

    // The longest-idle instance of the template, activated while it is still under the holder (its
    // enable hooks run there), then placed under parent (world position kept) when one is given.
    // An empty queue grows by one instance. None, with a log line, for a template this pool never
    // preloaded; nothing is created then.
    T* Get(std::string_view templateName, engine::Object* parent) {
        Queue* queue = GetQ(templateName);
        if (queue == nullptr) {
            LogEx::E(Log::Resources, "Pool {0}: {1} was never preloaded", _poolKey, templateName);
            return nullptr;
        }
        T* instance = Dequeue(*queue);
        if (instance == nullptr) {
            Expend(std::string(templateName), 1);
            instance = Dequeue(*queue);
        }
        if (instance == nullptr) {
            LogEx::E(Log::Resources, "Pool {0}: no instance of {1} could be made", _poolKey, templateName);
            return nullptr;
        }
        instance->Owner()->SetActive(true);
        if (parent != nullptr && !instance->IsDestroyed()) instance->Owner()->SetParent(parent, true);
        return instance;
    }

    // Queues the instance again, inactive under the holder. An instance already queued is left as
    // it is. None, a destroyed instance, and one whose name has no queue here are refused with a
    // log line and not touched.
    void Put(T* source) {
        if (source == nullptr || source->IsDestroyed() || source->Owner() == nullptr) {
            LogEx::E(Log::Resources, "Pool {0}: nothing to put back", _poolKey);
            return;
        }
        engine::Object* object = source->Owner();
        Queue* queue = GetQ(object->Name());
        if (queue == nullptr) {
            LogEx::E(Log::Resources, "Pool {0}: {1} has no queue in this pool", _poolKey, object->Name());
            return;
        }
        if (std::find(queue->begin(), queue->end(), source) != queue->end()) return;
        // Queued first: a disable hook that recycles again then finds it queued.
        queue->emplace_back(source);
        object->SetActive(false);
        if (engine::Object* holder = _holder.Get()) object->SetParent(holder, true);
    }

    // Destroys every idle instance and the holder, with whatever still hangs under it. Instances
    // taken and placed elsewhere are not touched. A disposed pool ignores further calls.
    void Dispose() override {
        if (_isDisposed) return;
        for (auto& entry : _queues) {
            for (const engine::Ref<T>& idle : entry.second) {
                if (T* instance = idle.Get()) engine::Object::Destroy(instance->Owner());
            }
            entry.second.clear();
        }
        _queues.Clear();
        _create = nullptr;
        engine::Object::Destroy(_holder.Get());
        _holder = nullptr;
        _isDisposed = true;
        _preloadDatas.Clear();
    }

    const std::string& PoolKey() const { return _poolKey; }
    engine::Object* Holder() const { return _holder.Get(); }
    bool IsDisposed() const { return _isDisposed; }
    bool HasQueue(std::string_view templateName) const { return _queues.Contains(templateName); }
    // Idle instances of the template (0 when it has no queue).
    size_t QueueCount(std::string_view templateName) const {
        const Queue* queue = _queues.Find(templateName);
        if (queue == nullptr) return 0;
        return static_cast<size_t>(
            std::count_if(queue->begin(), queue->end(), [](const engine::Ref<T>& r) { return bool(r); }));
    }

private:
    using Queue = std::deque<engine::Ref<T>>;

    void Init(std::string poolKey, CreateFunc create, engine::Object* root, engine::Object* /*holder*/) {
        _poolKey = std::move(poolKey);
        if (!_holder) {
            engine::Object* holder = engine::Object::Create(_poolKey);
            holder->SetParent(root, true);
            _holder = holder;
        }
        _create = std::move(create);
        _queues.Clear();
        _preloadDatas.Clear();
        _isDisposed = false;
    }

    Queue* GetQ(std::string_view templateName) { return _queues.Find(templateName); }
    Queue& GetAddQ(const std::string& templateName) { return _queues[templateName]; }

    // The oldest live instance; instances destroyed while queued are dropped on the way.
    T* Dequeue(Queue& queue) {
        while (!queue.empty()) {
            T* instance = queue.front().Get();
            queue.pop_front();
            if (instance != nullptr) return instance;
        }
        return nullptr;
    }

    T* New(const std::string& templateName, const PoolParam& param) {
        T* instance = _create ? _create(templateName, param) : nullptr;
        if (instance == nullptr || instance->Owner() == nullptr) {
            LogEx::E(Log::Resources, "Pool {0}: the create function made nothing for {1}", _poolKey,
                     templateName);
            return nullptr;
        }
        engine::Object* object = instance->Owner();
        object->SetName(templateName);
        object->SetActive(false);
        if (engine::Object* holder = _holder.Get()) object->SetParent(holder, true);
        return instance;
    }

    std::string _poolKey;
    engine::Ref<engine::Object> _holder;
    CreateFunc _create;
    engine::Dictionary<std::string, Queue> _queues;
    bool _isDisposed = false;
    engine::Dictionary<std::string, PoolParam> _preloadDatas;
};

}  // namespace Velmora::PoolingSystem
