// DelayFunCallScaleResetable: delayed calls in scaled game time out of a pool of 100 slots, with
// the overlap rule of the real-time pool and a reset that drops every pending request.
#pragma once

#include "engine/core/Ref.h"
#include "foundation/DevelopeCommon/DelayFunCallScaleSlots.h"

namespace DevelopeCommon {

class DelayFunCallScaleResetable : public DelayFunCallScaleSlots {
public:
    static DelayFunCallScaleResetable* Inst() { return inst.Get(); }

    // Unless overlaps are allowed, the first pending request of the same callback is cancelled;
    // then it is called with a copy of `param` after `delay` seconds of scaled game time. With
    // every slot pending the request is dropped with the error line "DelayFunCallScale is Full".
    void CallBack(DelayFunCallback callbackfun, float delay, const DelayParam& param, bool isAllowOverap);
    void Reset();

    void OnCreate() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<DelayFunCallScaleResetable> inst;
};

}  // namespace DevelopeCommon
