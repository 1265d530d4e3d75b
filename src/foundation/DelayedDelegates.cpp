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
    // Kinds without frame and real-time support never fill these lists, so they are judged by game
    // time alone, and indexing frames or realTimes for them would read out of bounds.
    if (kind.frames.empty()) return GameTime() >= kind.times[i];
    const int32_t frame = kind.frames[i];
    const bool realTime = kind.realTimes[i];
    const float time = kind.times[i];
    // An entry waits on one of three clocks, told apart by its stored values: frame 0 without the
    // flag means game time, time 0 without the flag means a frame target, and the flag means real
    // time. A frame entry has a nonzero target in the usual case, so its time of 0 does not make
    // it due at once here.
    if (frame == 0 && !realTime && GameTime() >= time) return true;
    if (time == 0.0f && !realTime && FrameNow() >= frame) return true;
    return frame == 0 && realTime && RealTime() >= time;
}

}  // namespace

void DelayedDelegates::PreAdd() {
    // The reference reads as empty once the runner's object is destroyed, so the next add builds a
    // new one. Entries live in the shared state, not in the runner, and stay pending in between.
    if (!S().delegateRunner) {
        engine::Object* runner = engine::Object::Create("DelayedDelegates");
        S().delegateRunner = runner->AddComponent<DelayedDelegateRun>();
    }
    S().hasDelegates = true;
}

void DelayedDelegates::Add(DelayedDelegate method, float delay) {
    PreAdd();
    // The due time is absolute and fixed at the add: at game time 12.5 a delay of 2 is stored as
    // 14.5.
    S().delegates.Append(std::move(method), GameTime() + delay, {}, 0, false);
}

void DelayedDelegates::Add(DelayedDelegate method, float delay, bool realTime) {
    if (!realTime) {
        Add(std::move(method), delay);
        return;
    }
    PreAdd();
    // The due time and the flag must go together, because IsDue compares a flagged entry with the
    // real-time clock and the two clocks drift apart when the time scale changes.
    S().delegates.Append(std::move(method), RealTime() + delay, {}, 0, true);
}

void DelayedDelegates::Skip(DelayedDelegate method, int32_t skipFrames) {
    PreAdd();
    // Time 0 marks a frame entry. Skipping 3 frames during frame 100 stores the target 103.
    S().delegates.Append(std::move(method), 0.0f, {}, FrameNow() + skipFrames, false);
}

void DelayedDelegates::Add(DelayedDelegateParameters method, DelegateParameters param, float delay) {
    PreAdd();
    S().delegatesParameters.Append(std::move(method), GameTime() + delay, std::move(param));
}

void DelayedDelegates::Add(DelayedDelegateInt method, int32_t param, float delay) {
    PreAdd();
    S().delegatesInt.Append(std::move(method), GameTime() + delay, param, 0, false);
}

void DelayedDelegates::Skip(DelayedDelegateInt method, int32_t param, int32_t skipFrames) {
    PreAdd();
    S().delegatesInt.Append(std::move(method), 0.0f, param, FrameNow() + skipFrames, false);
}

void DelayedDelegates::Add(DelayedDelegateString method, std::string param, float delay) {
    PreAdd();
    S().delegatesString.Append(std::move(method), GameTime() + delay, std::move(param));
}

void DelayedDelegates::Add(DelayedDelegateFloat method, float param, float delay) {
    PreAdd();
    S().delegatesFloat.Append(std::move(method), GameTime() + delay, param);
}

void DelayedDelegates::Add(DelayedDelegateVector3 method, float x, float y, float z, float delay) {
    PreAdd();
    S().delegatesVector3.Append(std::move(method), GameTime() + delay, glm::vec3(x, y, z));
}

void DelayedDelegates::Add(DelayedDelegateVector2 method, float x, float y, float delay) {
    PreAdd();
    S().delegatesVector2.Append(std::move(method), GameTime() + delay, glm::vec2(x, y));
}

void DelayedDelegates::Add(DelayedDelegateSceneObject method, engine::Object* param, float delay) {
    PreAdd();
    // Held as a reference rather than a raw pointer, so an object destroyed during the delay
    // arrives as null; the listener is still called and has to cope with that.
    S().delegatesSceneObject.Append(std::move(method), GameTime() + delay, SceneObjectRef(param));
}

void DelayedDelegates::Add(DelayedDelegateCollider method, engine::Collider* param, float delay) {
    PreAdd();
    S().delegatesCollider.Append(std::move(method), GameTime() + delay, ColliderRef(param));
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
    // Going from the back, a removal shifts only entries already checked, so none is missed. The
    // test comes before the decrement, which lets the unsigned index stop at 0 and handles an
    // empty list.
    for (size_t i = kind.Count(); i-- > 0;)
        if (kind.delegates[i] == method) kind.RemoveAt(i);
}

template <class Kind, class Listener>
void DelayedDelegates::RunMatching(Kind& kind, const Listener& method) {
    for (size_t i = kind.Count(); i-- > 0;)
        if (kind.delegates[i] == method) MakeDue(kind, i);
    // This is the ordinary run over all kinds, so other entries that happen to be due are called
    // too, not just the matching ones.
    RunDelegates();
}

void DelayedDelegates::RemoveAll(const DelayedDelegate& method) {
    RemoveMatching(S().delegates, method);
}
void DelayedDelegates::RemoveAll(const DelayedDelegateParameters& method) {
    RemoveMatching(S().delegatesParameters, method);
}
void DelayedDelegates::RemoveAll(const DelayedDelegateInt& method) {
    RemoveMatching(S().delegatesInt, method);
}
void DelayedDelegates::RemoveAll(const DelayedDelegateString& method) {
    RemoveMatching(S().delegatesString, method);
}
void DelayedDelegates::RemoveAll(const DelayedDelegateFloat& method) {
    RemoveMatching(S().delegatesFloat, method);
}
void DelayedDelegates::RemoveAll(const DelayedDelegateVector3& method) {
    RemoveMatching(S().delegatesVector3, method);
}
// Needs its own name because the Vector2 and Vector3 listener types are aliases of the same
// delegate type, so a RemoveAll overload for it would be a redefinition.
void DelayedDelegates::RemoveAllVector2(const DelayedDelegateVector2& method) {
    RemoveMatching(S().delegatesVector2, method);
}
void DelayedDelegates::RemoveAll(const DelayedDelegateSceneObject& method) {
    RemoveMatching(S().delegatesSceneObject, method);
}
void DelayedDelegates::RemoveAll(const DelayedDelegateCollider& method) {
    RemoveMatching(S().delegatesCollider, method);
}

void DelayedDelegates::RunAll(const DelayedDelegate& method) {
    RunMatching(S().delegates, method);
}
void DelayedDelegates::RunAll(const DelayedDelegateParameters& method) {
    RunMatching(S().delegatesParameters, method);
}
void DelayedDelegates::RunAll(const DelayedDelegateInt& method) {
    RunMatching(S().delegatesInt, method);
}
void DelayedDelegates::RunAll(const DelayedDelegateString& method) {
    RunMatching(S().delegatesString, method);
}
void DelayedDelegates::RunAll(const DelayedDelegateFloat& method) {
    RunMatching(S().delegatesFloat, method);
}
void DelayedDelegates::RunAll(const DelayedDelegateVector3& method) {
    RunMatching(S().delegatesVector3, method);
}
void DelayedDelegates::RunAllVector2(const DelayedDelegateVector2& method) {
    RunMatching(S().delegatesVector2, method);
}
void DelayedDelegates::RunAll(const DelayedDelegateSceneObject& method) {
    RunMatching(S().delegatesSceneObject, method);
}
void DelayedDelegates::RunAll(const DelayedDelegateCollider& method) {
    RunMatching(S().delegatesCollider, method);
}

// Everything is marked before anything is called, so an entry that a listener adds during the run
// keeps its own delay.
void DelayedDelegates::RunAll() {
    const auto all = [](auto& kind) {
        for (size_t i = kind.Count(); i-- > 0;)
            MakeDue(kind, i);
    };
    all(S().delegates);
    all(S().delegatesParameters);
    all(S().delegatesInt);
    all(S().delegatesFloat);
    all(S().delegatesString);
    all(S().delegatesVector3);
    all(S().delegatesVector2);
    all(S().delegatesSceneObject);
    all(S().delegatesCollider);
    RunDelegates();
}

void DelayedDelegates::RemoveAll() {
    S().delegates.Clear();
    S().delegatesParameters.Clear();
    S().delegatesInt.Clear();
    S().delegatesString.Clear();
    S().delegatesFloat.Clear();
    S().delegatesVector3.Clear();
    S().delegatesVector2.Clear();
    S().delegatesSceneObject.Clear();
    S().delegatesCollider.Clear();
}

template <class Kind, class Call>
void DelayedDelegates::RunKind(Kind& kind, Call call) {
    // An entry that a listener appends to this same kind lands at or beyond i, so it waits for a
    // later run unless removals shift it down.
    for (size_t i = kind.Count(); i-- > 0;) {
        // A listener may remove entries of its own kind: stay inside the lists.
        if (i >= kind.Count()) {
            // Example: of five entries the last is taken out and its listener removes three more.
            // One is left while i is now 3, so i drops to 0 and the walk goes on from there.
            if (kind.Count() == 0) return;
            i = kind.Count() - 1;
        }
        if (!IsDue(kind, i)) continue;
        // Copies, not references: the erase below destroys the stored elements, and the listener
        // may add entries, which can reallocate the lists during the call.
        auto listener = kind.delegates[i];
        auto arg = kind.args[i];
        // Removing before the call also keeps a listener that itself calls RunAll or RunDelegates
        // from running its own entry again.
        kind.RemoveAt(i);
        call(listener, arg);
    }
}

void DelayedDelegates::RunDelegates() {
    if (!S().hasDelegates) return;
    // The order of kinds matters to listeners: one that adds a zero-delay entry of a later kind
    // can see it run in this same pass, while one of an earlier kind waits for the next.
    RunKind(S().delegates, [](const DelayedDelegate& d, const FoundationDetail::NoArg&) { d(); });
    RunKind(S().delegatesParameters,
            [](const DelayedDelegateParameters& d, const DelegateParameters& p) { d(p); });
    RunKind(S().delegatesInt, [](const DelayedDelegateInt& d, int32_t p) { d(p); });
    RunKind(S().delegatesFloat, [](const DelayedDelegateFloat& d, float p) { d(p); });
    RunKind(S().delegatesString, [](const DelayedDelegateString& d, const std::string& p) { d(p); });
    RunKind(S().delegatesVector3, [](const DelayedDelegateVector3& d, glm::vec3 p) { d(p); });
    RunKind(S().delegatesVector2,
            [](const DelayedDelegateVector2& d, glm::vec2 p) { d(glm::vec3(p.x, p.y, 0.0f)); });
    RunKind(S().delegatesSceneObject,
            [](const DelayedDelegateSceneObject& d, const SceneObjectRef& p) { d(p.Get()); });
    RunKind(S().delegatesCollider, [](const DelayedDelegateCollider& d, const ColliderRef& p) { d(p.Get()); });
    // Counted again at the end because listeners may have added entries to kinds already passed.
    // If a listener throws, this line is skipped and the flag stays set, so the remaining entries
    // are picked up by the next run.
    if (Count() == 0) S().hasDelegates = false;
}

size_t DelayedDelegates::Count() {
    // Each kind has to be in this sum: one left out could still be pending when the flag is
    // cleared, and would then sit idle until another add.
    return S().delegates.Count() + S().delegatesParameters.Count() + S().delegatesInt.Count() + S().delegatesString.Count() +
           S().delegatesFloat.Count() + S().delegatesVector3.Count() + S().delegatesVector2.Count() +
           S().delegatesSceneObject.Count() + S().delegatesCollider.Count();
}
