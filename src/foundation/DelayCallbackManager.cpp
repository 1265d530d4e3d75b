// Delayed calls by id on the scene's manager.
#include "foundation/DelayCallbackManager.h"

#include "foundation/YieldCache.h"

int32_t DelayCallbackManager::DelayCallback(float delay_time, Callback onCallback) {
    DelayCallbackManager* manager = Inst();
    if (manager == nullptr) return -1;
    return manager->delayCallback(delay_time, std::move(onCallback));
}

void DelayCallbackManager::CancelDelayCallback(int32_t id) {
    if (DelayCallbackManager* manager = Inst()) manager->cancelDelayCallback(id);
}

int32_t DelayCallbackManager::delayCallback(float delay_time, Callback onCallback) {
    if (Inst() == nullptr) return -1;
    // Ids run 1, 2, ... 2147483646, then 0, 1, ...; an id still pending from the previous round is
    // passed over rather than taken from its call.
    do {
        _couroutine_index = _couroutine_index == 2147483646 ? 0 : _couroutine_index + 1;
    } while (_dic_coroutine.contains(_couroutine_index));
    const int32_t id = _couroutine_index;
    engine::Routine routine = StartRoutine(DelayRoutine(id, delay_time, std::move(onCallback)));
    _dic_coroutine[id] = routine;
    return id;
}

void DelayCallbackManager::cancelDelayCallback(int32_t id) {
    auto found = _dic_coroutine.find(id);
    if (found == _dic_coroutine.end()) return;
    engine::Routine routine = found->second;
    _dic_coroutine.erase(found);
    StopRoutine(routine);
}

engine::Routine DelayCallbackManager::DelayRoutine(int32_t id, float delayTime, Callback onCallback) {
    co_await YieldCache::WaitForSeconds(delayTime);
    // The id stays entered while the action runs, so the action may cancel its own id; it is
    // removed afterwards even when the action throws.
    struct RemoveWhenDone {
        DelayCallbackManager* manager;
        int32_t id;
        ~RemoveWhenDone() { manager->_dic_coroutine.erase(id); }
    };
    RemoveWhenDone guard{this, id};
    // A call whose owner is gone is dropped.
    if (onCallback.IsAlive()) onCallback();
}

void DelayCallbackManager::OnCreate() {
    inst_ = this;
}

void DelayCallbackManager::OnDestroy() {
    // Its routines have stopped with it; a newer manager stays registered.
    _dic_coroutine.clear();
    if (inst_.GetEvenIfDead() == this) inst_ = nullptr;
}
