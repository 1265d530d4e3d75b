// Scaled-time delayed calls that can all be dropped at once.
#include "foundation/DevelopeCommon/DelayFunCallScaleResetable.h"

#include "engine/base/Log.h"

namespace DevelopeCommon {

// Puts an overlap choice and a full reset on top of the inherited slot pool, which stores, counts
// down and runs the requests.
void DelayFunCallScaleResetable::OnCreate() {
    inst = this;
    DelayFunCallScaleSlots::OnCreate();
}

void DelayFunCallScaleResetable::OnDestroy() {
    if (inst.GetEvenIfDead() == this) inst = nullptr;
}

void DelayFunCallScaleResetable::CallBack(DelayFunCallback callbackfun, float delay, const DelayParam& param,
                                          bool isAllowOverap) {
    // Done before Store, so the slot freed here is available to the new request even in a full
    // pool.
    if (!isAllowOverap) CancelFirst(callbackfun);
    if (!Store(std::move(callbackfun), delay, param)) engine::Log::Error("DelayFunCallScale is Full");
}

void DelayFunCallScaleResetable::Reset() {
    FreeAll();
}

}  // namespace DevelopeCommon
