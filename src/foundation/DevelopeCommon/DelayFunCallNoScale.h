// DelayFunCallNoScale: delayed calls in real time (they run through pauses and time scale 0), out
// of a fixed pool of slots, each handing a copy of its DelayParam back to the callback.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "foundation/DevelopeCommon/DelayParam.h"

namespace DevelopeCommon {

struct DelayedDelegateNoScaleNode {
    DelayFunCallback callbackfun;
    float delayRt = 0;         // real seconds since start-up at which it is due
    bool isOperation = false;  // pending
};

class DelayFunCallNoScale : public engine::Component {
public:
    static constexpr size_t capacity = 50;

    // The live manager, or null.
    static DelayFunCallNoScale* Inst() { return inst.Get(); }

    // Calls `callbackfun` with a copy of `param` after `dealy` real seconds. Unless overlaps are
    // allowed, the first pending slot with the same callback is cancelled first. With every slot
    // pending the request is dropped with the error line "DelayFunCallNoScale is Full".
    void CallBack(DelayFunCallback callbackfun, float dealy, const DelayParam& param, bool isAllowOverap);
    // Runs the last slot holding this callback (pending or not) at once and frees it.
    void Clear(const DelayFunCallback& callbackfun);

    size_t PendingCount() const;
    const std::vector<DelayedDelegateNoScaleNode>& DelayedDelegateList() const { return delayedDelegateList; }

    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;

private:
    static inline engine::Ref<DelayFunCallNoScale> inst;
    std::vector<DelayedDelegateNoScaleNode> delayedDelegateList;
    std::vector<DelayParam> paramList;  // parallel to the slots
};

}  // namespace DevelopeCommon
