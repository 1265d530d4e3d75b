// Real-time delayed calls out of a pool of 50 slots.
#include "foundation/DevelopeCommon/DelayFunCallNoScale.h"

#include "engine/base/Log.h"
#include "engine/core/Time.h"

namespace DevelopeCommon {

namespace {
// Runs callbacks after a delay measured on the real clock. CallBack turns the delay into an
// absolute due time in the first free slot, and OnUpdate calls and frees the slots whose time has
// come. The callback sits in delayedDelegateList and its parameter at the same index of paramList,
// so both must be written together. OnCreate has to size the two lists first; without slots a
// request is only logged as full.
float RealNow() {
    return static_cast<float>(engine::Time::RealSinceStartup());
}
}  // namespace

void DelayFunCallNoScale::OnCreate() {
    inst = this;
    delayedDelegateList.assign(capacity, DelayedDelegateNoScaleNode{});
    paramList.assign(capacity, DelayParam{});
}

void DelayFunCallNoScale::OnDestroy() {
    // If a later component has taken over inst, destroying this one must not clear it.
    if (inst.GetEvenIfDead() == this) inst = nullptr;
}

void DelayFunCallNoScale::CallBack(DelayFunCallback callbackfun, float dealy, const DelayParam& param,
                                   bool isAllowOverap) {
    // Cancelling comes before the search for a free slot, so a repeated callback can replace
    // itself even when all slots are pending. Only one earlier request is cancelled; further
    // overlapping ones stay.
    if (!isAllowOverap) {
        for (DelayedDelegateNoScaleNode& node : delayedDelegateList) {
            if (node.isOperation && node.callbackfun == callbackfun) {
                node.isOperation = false;
                break;
            }
        }
    }
    for (size_t i = 0; i < delayedDelegateList.size(); ++i) {
        DelayedDelegateNoScaleNode& node = delayedDelegateList[i];
        if (node.isOperation) continue;
        node.callbackfun = std::move(callbackfun);
        // At real time 100 with a delay of 2.5 the slot is due from 102.5 on.
        node.delayRt = RealNow() + dealy;
        node.isOperation = true;
        paramList[i] = param;
        return;
    }
    engine::Log::Error("DelayFunCallNoScale is Full");
}

void DelayFunCallNoScale::Clear(const DelayFunCallback& callbackfun) {
    for (size_t i = delayedDelegateList.size(); i-- > 0;) {
        DelayedDelegateNoScaleNode& node = delayedDelegateList[i];
        // A finished slot keeps its callback, so it can match here and be run once more.
        if (!(node.callbackfun == callbackfun)) continue;
        // Freed before the call, so a callback that throws is not run again.
        node.isOperation = false;
        const DelayFunCallback callback = node.callbackfun;
        callback(paramList[i]);
        return;
    }
}

size_t DelayFunCallNoScale::PendingCount() const {
    size_t count = 0;
    for (const DelayedDelegateNoScaleNode& node : delayedDelegateList)
        count += node.isOperation ? 1 : 0;
    return count;
}

void DelayFunCallNoScale::OnUpdate() {
    // Walking downwards, a callback that registers into a lower free slot has that slot checked in
    // this same pass; a higher one waits for the next update.
    for (size_t i = delayedDelegateList.size(); i-- > 0;) {
        DelayedDelegateNoScaleNode& node = delayedDelegateList[i];
        if (!node.isOperation || RealNow() < node.delayRt) continue;
        node.isOperation = false;
        // Copies: the callback may register again and reuse this very slot.
        const DelayFunCallback callback = node.callbackfun;
        const DelayParam param = paramList[i];
        callback(param);
    }
}

}  // namespace DevelopeCommon
