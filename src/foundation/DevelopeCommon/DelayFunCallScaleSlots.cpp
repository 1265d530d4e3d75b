// The slot pool of the scaled-time delayed calls.
#include "foundation/DevelopeCommon/DelayFunCallScaleSlots.h"

#include "engine/core/Time.h"

namespace DevelopeCommon {

// Delays callbacks by counting down the scaled time each slot has left. Store fills the first free
// slot, OnUpdate subtracts the frame's step and runs what has expired, and CancelFirst and FreeAll
// merely clear the pending flag. A slot's callback and parameter share one index in the two lists.
void DelayFunCallScaleSlots::OnCreate() {
    delayedDelegateList.assign(capacity, DelayedDelegateScaleNode{});
    paramList.assign(capacity, DelayParam{});
}

size_t DelayFunCallScaleSlots::PendingCount() const {
    size_t count = 0;
    for (const DelayedDelegateScaleNode& node : delayedDelegateList)
        count += node.isOperation ? 1 : 0;
    return count;
}

void DelayFunCallScaleSlots::CancelFirst(const DelayFunCallback& callbackfun) {
    for (DelayedDelegateScaleNode& node : delayedDelegateList) {
        // Finished slots still hold their callback, so without the pending test an old slot could
        // match first and the live request would go on.
        if (node.isOperation && node.callbackfun == callbackfun) {
            node.isOperation = false;
            return;
        }
    }
}

bool DelayFunCallScaleSlots::Store(DelayFunCallback callbackfun, float delay, const DelayParam& param) {
    for (size_t i = 0; i < delayedDelegateList.size(); ++i) {
        DelayedDelegateScaleNode& node = delayedDelegateList[i];
        if (node.isOperation) continue;
        node.callbackfun = std::move(callbackfun);
        node.delayTime = delay;
        node.isOperation = true;
        paramList[i] = param;
        return true;
    }
    return false;
}

void DelayFunCallScaleSlots::FreeAll() {
    for (DelayedDelegateScaleNode& node : delayedDelegateList)
        node.isOperation = false;
}

void DelayFunCallScaleSlots::OnUpdate() {
    const float step = engine::Time::Delta();
    for (size_t i = delayedDelegateList.size(); i-- > 0;) {
        DelayedDelegateScaleNode& node = delayedDelegateList[i];
        if (!node.isOperation) continue;
        // A delay of 0.05 with steps of 0.02 leaves 0.03, then 0.01, then -0.01, so it runs on the
        // third update.
        node.delayTime -= step;
        if (node.delayTime > 0.0f) continue;
        // Freed before the call, so a callback that throws is not run again.
        node.isOperation = false;
        const DelayFunCallback callback = node.callbackfun;
        // Copied because the slot is already free, and the callback may store a new request in it.
        const DelayParam param = paramList[i];
        callback(param);
    }
}

}  // namespace DevelopeCommon
