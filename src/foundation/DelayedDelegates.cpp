// The delayed delegate lists: adds, removals, making entries due, and the per-frame run.
#include "foundation/DelayedDelegates.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "foundation/DelayedDelegateRun.h"

namespace {

// Game time as the fixed physics step sees it: scaled seconds since start-up.
float GameTime() {
    return static_cast<float>(engine::Time::Elapsed());
}
float RealTime() {
    return static_cast<float>(engine::Time::RealSinceStartup());
}
int32_t FrameNow() {
    return static_cast<int32_t>(engine::Time::Frame());
}

template <class Kind>
bool IsDue(const Kind& kind, size_t i) {
    if (kind.frames.empty()) return GameTime() >= kind.times[i];
    const int32_t frame = kind.frames[i];
    const bool realTime = kind.realTimes[i];
    const float time = kind.times[i];
    if (frame == 0 && !realTime && GameTime() >= time) return true;
    if (time == 0.0f && !realTime && FrameNow() >= frame) return true;
    return frame == 0 && realTime && RealTime() >= time;
}

}  // namespace

void DelayedDelegates::PreAdd() {
    if (!delegateRunner) {
        engine::Object* runner = engine::Object::Create("DelayedDelegates");
        delegateRunner = runner->AddComponent<DelayedDelegateRun>();
    }
    hasDelegates = true;
}

void DelayedDelegates::Add(DelayedDelegate method, float delay) {
    PreAdd();
    delegates.Append(std::move(method), GameTime() + delay, {}, 0, false);
}

void DelayedDelegates::Add(DelayedDelegate method, float delay, bool realTime) {
    if (!realTime) {
        Add(std::move(method), delay);
        return;
    }
    PreAdd();
    delegates.Append(std::move(method), RealTime() + delay, {}, 0, true);
}

void DelayedDelegates::Skip(DelayedDelegate method, int32_t skipFrames) {
    PreAdd();
    delegates.Append(std::move(method), 0.0f, {}, FrameNow() + skipFrames, false);
}

void DelayedDelegates::Add(DelayedDelegateParameters method, DelegateParameters param, float delay) {
    PreAdd();
    delegatesParameters.Append(std::move(method), GameTime() + delay, std::move(param));
}

void DelayedDelegates::Add(DelayedDelegateInt method, int32_t param, float delay) {
    PreAdd();
    delegatesInt.Append(std::move(method), GameTime() + delay, param, 0, false);
}

void DelayedDelegates::Skip(DelayedDelegateInt method, int32_t param, int32_t skipFrames) {
    PreAdd();
    delegatesInt.Append(std::move(method), 0.0f, param, FrameNow() + skipFrames, false);
}

void DelayedDelegates::Add(DelayedDelegateString method, std::string param, float delay) {
    PreAdd();
    delegatesString.Append(std::move(method), GameTime() + delay, std::move(param));
}

void DelayedDelegates::Add(DelayedDelegateFloat method, float param, float delay) {
    PreAdd();
    delegatesFloat.Append(std::move(method), GameTime() + delay, param);
}

void DelayedDelegates::Add(DelayedDelegateVector3 method, float x, float y, float z, float delay) {
    PreAdd();
    delegatesVector3.Append(std::move(method), GameTime() + delay, glm::vec3(x, y, z));
}

void DelayedDelegates::Add(DelayedDelegateVector2 method, float x, float y, float delay) {
    PreAdd();
    delegatesVector2.Append(std::move(method), GameTime() + delay, glm::vec2(x, y));
}

void DelayedDelegates::Add(DelayedDelegateSceneObject method, engine::Object* param, float delay) {
    PreAdd();
    delegatesSceneObject.Append(std::move(method), GameTime() + delay, SceneObjectRef(param));
}

void DelayedDelegates::Add(DelayedDelegateCollider method, engine::Collider* param, float delay) {
    PreAdd();
    delegatesCollider.Append(std::move(method), GameTime() + delay, ColliderRef(param));
}

template <class Kind>
void DelayedDelegates::MakeDue(Kind& kind, size_t i) {
    kind.times[i] = GameTime();
    if (!kind.frames.empty()) {
        kind.frames[i] = 0;
        kind.realTimes[i] = false;
    }
}

template <class Kind, class Listener>
void DelayedDelegates::RemoveMatching(Kind& kind, const Listener& method) {
    for (size_t i = kind.Count(); i-- > 0;)
        if (kind.delegates[i] == method) kind.RemoveAt(i);
}

template <class Kind, class Listener>
void DelayedDelegates::RunMatching(Kind& kind, const Listener& method) {
    for (size_t i = kind.Count(); i-- > 0;)
        if (kind.delegates[i] == method) MakeDue(kind, i);
    RunDelegates();
}

void DelayedDelegates::RemoveAll(const DelayedDelegate& method) {
    RemoveMatching(delegates, method);
}
void DelayedDelegates::RemoveAll(const DelayedDelegateParameters& method) {
    RemoveMatching(delegatesParameters, method);
}
void DelayedDelegates::RemoveAll(const DelayedDelegateInt& method) {
    RemoveMatching(delegatesInt, method);
}
void DelayedDelegates::RemoveAll(const DelayedDelegateString& method) {
    RemoveMatching(delegatesString, method);
}
void DelayedDelegates::RemoveAll(const DelayedDelegateFloat& method) {
    RemoveMatching(delegatesFloat, method);
}
void DelayedDelegates::RemoveAll(const DelayedDelegateVector3& method) {
    RemoveMatching(delegatesVector3, method);
}
void DelayedDelegates::RemoveAllVector2(const DelayedDelegateVector2& method) {
    RemoveMatching(delegatesVector2, method);
}
void DelayedDelegates::RemoveAll(const DelayedDelegateSceneObject& method) {
    RemoveMatching(delegatesSceneObject, method);
}
void DelayedDelegates::RemoveAll(const DelayedDelegateCollider& method) {
    RemoveMatching(delegatesCollider, method);
}

void DelayedDelegates::RunAll(const DelayedDelegate& method) {
    RunMatching(delegates, method);
}
void DelayedDelegates::RunAll(const DelayedDelegateParameters& method) {
    RunMatching(delegatesParameters, method);
}
void DelayedDelegates::RunAll(const DelayedDelegateInt& method) {
    RunMatching(delegatesInt, method);
}
void DelayedDelegates::RunAll(const DelayedDelegateString& method) {
    RunMatching(delegatesString, method);
}
void DelayedDelegates::RunAll(const DelayedDelegateFloat& method) {
    RunMatching(delegatesFloat, method);
}
void DelayedDelegates::RunAll(const DelayedDelegateVector3& method) {
    RunMatching(delegatesVector3, method);
}
void DelayedDelegates::RunAllVector2(const DelayedDelegateVector2& method) {
    RunMatching(delegatesVector2, method);
}
void DelayedDelegates::RunAll(const DelayedDelegateSceneObject& method) {
    RunMatching(delegatesSceneObject, method);
}
void DelayedDelegates::RunAll(const DelayedDelegateCollider& method) {
    RunMatching(delegatesCollider, method);
}

void DelayedDelegates::RunAll() {
    const auto all = [](auto& kind) {
        for (size_t i = kind.Count(); i-- > 0;)
            MakeDue(kind, i);
    };
    all(delegates);
    all(delegatesParameters);
    all(delegatesInt);
    all(delegatesFloat);
    all(delegatesString);
    all(delegatesVector3);
    all(delegatesVector2);
    all(delegatesSceneObject);
    all(delegatesCollider);
    RunDelegates();
}

void DelayedDelegates::RemoveAll() {
    delegates.Clear();
    delegatesParameters.Clear();
    delegatesInt.Clear();
    delegatesString.Clear();
    delegatesFloat.Clear();
    delegatesVector3.Clear();
    delegatesVector2.Clear();
    delegatesSceneObject.Clear();
    delegatesCollider.Clear();
}

template <class Kind, class Call>
void DelayedDelegates::RunKind(Kind& kind, Call call) {
    for (size_t i = kind.Count(); i-- > 0;) {
        // A listener may remove entries of its own kind: stay inside the lists.
        if (i >= kind.Count()) {
            if (kind.Count() == 0) return;
            i = kind.Count() - 1;
        }
        if (!IsDue(kind, i)) continue;
        auto listener = kind.delegates[i];
        auto arg = kind.args[i];
        kind.RemoveAt(i);
        call(listener, arg);
    }
}

void DelayedDelegates::RunDelegates() {
    if (!hasDelegates) return;
    RunKind(delegates, [](const DelayedDelegate& d, const FoundationDetail::NoArg&) { d(); });
    RunKind(delegatesParameters,
            [](const DelayedDelegateParameters& d, const DelegateParameters& p) { d(p); });
    RunKind(delegatesInt, [](const DelayedDelegateInt& d, int32_t p) { d(p); });
    RunKind(delegatesFloat, [](const DelayedDelegateFloat& d, float p) { d(p); });
    RunKind(delegatesString, [](const DelayedDelegateString& d, const std::string& p) { d(p); });
    RunKind(delegatesVector3, [](const DelayedDelegateVector3& d, glm::vec3 p) { d(p); });
    RunKind(delegatesVector2,
            [](const DelayedDelegateVector2& d, glm::vec2 p) { d(glm::vec3(p.x, p.y, 0.0f)); });
    RunKind(delegatesSceneObject,
            [](const DelayedDelegateSceneObject& d, const SceneObjectRef& p) { d(p.Get()); });
    RunKind(delegatesCollider, [](const DelayedDelegateCollider& d, const ColliderRef& p) { d(p.Get()); });
    if (Count() == 0) hasDelegates = false;
}

size_t DelayedDelegates::Count() {
    return delegates.Count() + delegatesParameters.Count() + delegatesInt.Count() + delegatesString.Count() +
           delegatesFloat.Count() + delegatesVector3.Count() + delegatesVector2.Count() +
           delegatesSceneObject.Count() + delegatesCollider.Count();
}
