// The timed keyed pool: queues per key, one countdown per key, and the one-second shrink tick.
#include "app/timedpool/TimeoutPoolManager.h"

#include <algorithm>
#include <utility>

#include "app/timedpool/IPoolObject.h"
#include "engine/base/Log.h"
#include "foundation/DelayCallbackManager.h"

namespace DevelopeCommon {

namespace {

// Keeps idle objects in a queue per key and thins the queues out over time. PrePush fills a queue
// and records how to make more, Pop takes from the front or creates, and Recycle puts objects back
// at the end. Each key has one countdown, which pushes, returns and creations in Pop restart. A
// tick that reschedules itself lowers the countdowns and, for a key that has run out, destroys one
// idle object at a time.
IPoolObject* FindPoolObject(engine::Object* object) {
    for (size_t i = 0; i < object->ComponentCount(); ++i)
        if (auto* found = dynamic_cast<IPoolObject*>(object->ComponentAt(i))) return found;
    return nullptr;
}

}  // namespace

void TimeoutPoolManager::PrePush(const std::string& key, CreateFunc func, std::shared_ptr<GameParam> game_param,
                                 int size, float lifetime) {
    if (!_pools.contains(key)) {
        _pools[key];
        ++_poolCount;
        _debugKeys.push_back(key);
    }
    // The parameter of the first push stays; one passed later for the same key is dropped.
    if (!_params.contains(key)) _params[key] = std::move(game_param);
    for (int i = 0; i < size; ++i) _Push(key, func, lifetime);
}

engine::Object* TimeoutPoolManager::_Push(const std::string& key, const CreateFunc& func, float lifetime) {
    engine::Object* object = func ? func(key, _params[key].get()) : nullptr;
    if (object == nullptr) {
        engine::Log::Error("TimeoutPoolManager._Push made no object for key " + key);
        return nullptr;
    }
    _pools[key].push_back(object);
    _PushProcess(key, func, lifetime, object);
    return object;
}

void TimeoutPoolManager::_PushProcess(const std::string& key, const CreateFunc& func, float lifetime,
                                      engine::Object* object) {
    object->SetActive(false);
    object->SetParent(Owner());
    // A later lifetime is ignored: after a first push with 5 and a second with 10, the timeout is
    // still 5 and the countdown is back at 5.
    if (TimeoutInfo* info = FindInfo(key)) info->Reset();
    else _timeoutInfos.emplace_back(key, lifetime, lifetime);
    if (!_funcs.contains(key)) _funcs[key] = func;
}

engine::Object* TimeoutPoolManager::Pop(const std::string& key, engine::Object* pop_parent) {
    auto pool = _pools.find(key);
    if (pool != _pools.end() && !pool->second.empty()) {
        // An object destroyed while it was queued reads as null here; its entry is removed all the
        // same.
        engine::Object* object = pool->second.front().Get();
        pool->second.pop_front();
        if (object == nullptr)
            engine::Log::Error("obj miss key " + key + " pool count " + std::to_string(pool->second.size()));
        // An idle object skips _PopProcess, so it is not activated and the countdown is not
        // restarted. Tick depends on the latter to remove one object after another.
        return object;
    }
    auto func = _funcs.find(key);
    if (func == _funcs.end() || !func->second) {
        // A key that no PrePush of at least one object created has nothing to make objects with.
        engine::Log::Error("TimeoutPoolManager.Pop: no create function for key " + key);
        return nullptr;
    }
    auto param = _params.find(key);
    engine::Object* object = func->second(key, param != _params.end() ? param->second.get() : nullptr);
    _PopProcess(object, key, pop_parent);
    return object;
}

void TimeoutPoolManager::_PopProcess(engine::Object* object, const std::string& key, engine::Object* pop_parent) {
    if (object == nullptr) {
        engine::Log::Error("TimeoutPoolManager._PopProcess go is null : " + key);
        return;
    }
    object->SetParent(pop_parent != nullptr ? pop_parent : Owner());
    object->SetActive(true);
    // Activated with 0, so the component's own timing decides when the object comes back.
    if (IPoolObject* poolObject = FindPoolObject(object)) poolObject->Activate(0.0f);
    else engine::Log::Error("ipoolobject is null, go name = " + object->Name());
    _TimeReset(key);
}

void TimeoutPoolManager::Recycle(const std::string& key, engine::Object* object) {
    if (key.empty() || object == nullptr || object->IsDestroyed()) return;
    auto& queue = _pools[key];  // a key first met here gets its queue now
    // An object can be returned both by its own timer and by a caller. Queued twice, it would be
    // handed out to two users at once.
    for (const auto& queued : queue)
        if (queued.Get() == object) return;
    queue.push_back(object);
    object->SetActive(false);
    object->SetParent(Owner());
    if (TimeoutInfo* info = FindInfo(key)) {
        info->Reset();
    } else {
        // Objects returned under a key that was never pre-pushed still shrink away after a while
        // instead of piling up under the manager.
        _timeoutInfos.emplace_back(key, DEFAULT_LIFE_TIME, DEFAULT_LIFE_TIME);
        ++_poolCount;
        _debugKeys.push_back(key);
    }
}

void TimeoutPoolManager::_TimeReset(const std::string& key) {
    if (TimeoutInfo* info = FindInfo(key)) info->Reset();
}

size_t TimeoutPoolManager::IdleCount(const std::string& key) const {
    auto pool = _pools.find(key);
    return pool == _pools.end() ? 0 : pool->second.size();
}

// The pointer goes into a vector that grows with new keys, so it must not be kept across a PrePush
// or Recycle.
const TimeoutPoolManager::TimeoutInfo* TimeoutPoolManager::FindTimeout(const std::string& key) const {
    auto found = std::find_if(_timeoutInfos.begin(), _timeoutInfos.end(),
                              [&](const TimeoutInfo& info) { return info.Key == key; });
    return found == _timeoutInfos.end() ? nullptr : &*found;
}

TimeoutPoolManager::TimeoutInfo* TimeoutPoolManager::FindInfo(const std::string& key) {
    // Casting const away is legal because this method is itself non-const, so the entry is reached
    // through a modifiable manager.
    return const_cast<TimeoutInfo*>(std::as_const(*this).FindTimeout(key));
}

void TimeoutPoolManager::OnStart() {
    ScheduleTick();
}

void TimeoutPoolManager::ScheduleTick() {
    DelayCallbackManager::DelayCallback(INTERVAL_UPDATE_TIME, DelayCallbackManager::Callback(this, &TimeoutPoolManager::Tick));
}

void TimeoutPoolManager::Tick() {
    ScheduleTick();
    // Index loop: destroying an object may run hooks that recycle into the pool.
    for (size_t i = 0; i < _timeoutInfos.size(); ++i) {
        // With a timeout of 2, the second tick reaches 0 and destroys the first idle object, the
        // third reaches -1 and destroys the next, and so on until a reset.
        _timeoutInfos[i].CurTime -= INTERVAL_UPDATE_TIME;
        if (_timeoutInfos[i].CurTime > 0) continue;
        // A copy, because a recycle during Destroy may add an entry and move the vector's
        // contents.
        const std::string key = _timeoutInfos[i].Key;
        // Without this check Pop would find the queue empty and create a new object just to have
        // it destroyed.
        if (IdleCount(key) == 0) continue;
        if (engine::Object* object = Pop(key)) engine::Object::Destroy(object);
    }
}

}  // namespace DevelopeCommon
