// Scaled-time delayed calls that replace an earlier request of the same callback.
#include "foundation/DevelopeCommon/DelayFunCallScale.h"

#include "engine/base/Log.h"
#include "foundation/DevelopeCommon/DevDebug.h"

namespace DevelopeCommon {

void DelayFunCallScale::OnCreate() {
    inst = this;
    DelayFunCallScaleSlots::OnCreate();
}

void DelayFunCallScale::OnDestroy() {
    if (inst.GetEvenIfDead() == this) inst = nullptr;
}

void DelayFunCallScale::CallBack(DelayFunCallback callbackfun, float delay, const DelayParam& param) {
    // The overload that would also break into a debugger: the game runs without one, so the error
    // line is all there is.
    CallBack(delay, param, std::move(callbackfun));
}

void DelayFunCallScale::CallBack(float delay, const DelayParam& param, DelayFunCallback callbackfun) {
    DevDebug::Assert(delay >= 0.0f, "delay is invalid");
    Cancel(callbackfun);
    if (!Store(std::move(callbackfun), delay, param)) engine::Log::Error("DelayFunCallScale is Full");
}

void DelayFunCallScale::Cancel(const DelayFunCallback& callbackfun) {
    CancelFirst(callbackfun);
}

void DelayFunCallScale::ClearAll() {
    FreeAll();
}

}  // namespace DevelopeCommon
