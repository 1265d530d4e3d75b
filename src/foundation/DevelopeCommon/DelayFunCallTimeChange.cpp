// Delayed-call slots advanced by their owners.
#include "foundation/DevelopeCommon/DelayFunCallTimeChange.h"

#include "engine/base/Log.h"
#include "foundation/DevelopeCommon/DevDebug.h"

namespace DevelopeCommon {

// Lets each owner drive its own delayed call. CallBack locks a free slot and returns a pointer to
// it, and the owner then feeds time steps to Process until the delay is reached. The lock marks
// ownership and the operation flag marks a pending call; the two change separately, so a finished
// slot stays with its owner.
void DelayFunCallTimeChangeNode::Process(float delta_time_chageable) {
    if (!is_operation) return;
    time_accum += delta_time_chageable;
    // A delay equal to the accumulated time counts as reached: a delay of 1 with steps of 0.5 runs
    // on the second step.
    if (delay_time > time_accum) return;
    // No longer pending before the call, so a callback that throws is not called on every step.
    is_operation = false;
    const DelayFunCallback call = callback;
    const DelayParam param = delay_param;
    call(param);
}

void DelayFunCallTimeChangeNode::Set(float delayTime, const DelayParam& param, DelayFunCallback callbackFun) {
    delay_time = delayTime;
    delay_param = param;
    callback = std::move(callbackFun);
}

void DelayFunCallTimeChange::OnCreate() {
    inst = this;
    // Appends to whatever slots exist instead of replacing them, so pointers already handed out
    // keep their targets.
    delayedDelegateList.resize(delayedDelegateList.size() + capacity);
}

void DelayFunCallTimeChange::OnDestroy() {
    if (inst.GetEvenIfDead() == this) inst = nullptr;
}

DelayFunCallTimeChangeNode* DelayFunCallTimeChange::CallBack(float delay_time, const DelayParam& param,
                                                             DelayFunCallback callback) {
    DevDebug::Assert(delay_time >= 0.0f, "delay is invalid");
    for (DelayFunCallTimeChangeNode& node : delayedDelegateList) {
        // The lock decides, not the pending flag, so a slot whose call has run is not given to
        // someone else before its release.
        if (node.is_lock) continue;
        node.Set(delay_time, param, std::move(callback));
        node.is_lock = true;
        node.is_operation = true;
        node.time_accum = 0;
        return &node;
    }
    engine::Log::Error("DelayFunCallScale is Full");
    return nullptr;
}

void DelayFunCallTimeChange::ReleaseLockAll() {
    for (DelayFunCallTimeChangeNode& node : delayedDelegateList)
        node.is_lock = false;
}

size_t DelayFunCallTimeChange::LockedCount() const {
    size_t count = 0;
    for (const DelayFunCallTimeChangeNode& node : delayedDelegateList)
        count += node.is_lock ? 1 : 0;
    return count;
}

}  // namespace DevelopeCommon
