// DelayFunCallScale: delayed calls in scaled game time (held at time scale 0) out of a pool of 100
// slots; registering a callback again replaces its pending request.
#pragma once

#include "engine/core/Ref.h"
#include "foundation/DevelopeCommon/DelayFunCallScaleSlots.h"

namespace DevelopeCommon {

class DelayFunCallScale : public DelayFunCallScaleSlots {
public:
    static DelayFunCallScale* Inst() { return inst.Get(); }

    // Cancels a pending request of the same callback, then calls it with a copy of `param` after
    // `delay` seconds of scaled game time. A negative delay trips the developer assertion and is
    // still registered (it runs at the next update). With every slot pending the request is dropped
    // with the error line "DelayFunCallScale is Full".
    void CallBack(DelayFunCallback callbackfun, float delay, const DelayParam& param);
    void CallBack(float delay, const DelayParam& param, DelayFunCallback callbackfun);
    // The first pending request of this callback is dropped.
    void Cancel(const DelayFunCallback& callbackfun);
    void ClearAll();

    void OnCreate() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<DelayFunCallScale> inst;
};

}  // namespace DevelopeCommon
