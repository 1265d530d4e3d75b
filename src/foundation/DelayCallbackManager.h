// DelayCallbackManager: runs an action after a delay in scaled game time and lets the caller cancel
// it by its id. The manager is placed in a scene; while none is alive requests give -1.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

class DelayCallbackManager : public engine::Component {
public:
    // Bind the action to its owner, Callback(this, &T::Method) or Callback(*owner, lambda), so a call
    // whose owner was destroyed meanwhile is dropped instead of run.
    using Callback = engine::Delegate<void()>;

    // The live manager, or null.
    static DelayCallbackManager* Inst() { return inst_.Get(); }

    // The id of a call `delay_time` seconds of scaled game time from now (never within this call,
    // even for 0); -1 and nothing scheduled when no manager is alive.
    static int32_t DelayCallback(float delay_time, Callback onCallback);
    // Cancels a pending call; an unknown, finished or cancelled id does nothing.
    static void CancelDelayCallback(int32_t id);

    int32_t delayCallback(float delay_time, Callback onCallback);
    void cancelDelayCallback(int32_t id);
    // Pending calls.
    size_t PendingCount() const { return _dic_coroutine.size(); }
    bool IsPending(int32_t id) const { return _dic_coroutine.contains(id); }
    // The last id handed out; the next request takes the one after it.
    int32_t LastId() const { return _couroutine_index; }
    void SetLastId(int32_t id) { _couroutine_index = id; }

    void OnCreate() override;
    void OnDestroy() override;

private:
    engine::Routine DelayRoutine(int32_t id, float delayTime, Callback onCallback);

    static inline engine::Ref<DelayCallbackManager> inst_;
    std::unordered_map<int32_t, engine::Routine> _dic_coroutine;
    int32_t _couroutine_index = 0;  // the last id handed out
};
