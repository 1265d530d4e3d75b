// DelayedDelegates: static lists of delayed calls, one group of parallel lists per kind of call,
// due after seconds of game time, after a number of frames, or after seconds of real time. A
// runner object made on demand ("DelayedDelegates") drives them once per frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "foundation/DelegateParameters.h"
#include "foundation/RunState.h"

class DelayedDelegateRun;

using DelayedDelegate = engine::Delegate<void()>;
using DelayedDelegateParameters = engine::Delegate<void(DelegateParameters)>;
using DelayedDelegateInt = engine::Delegate<void(int32_t)>;
using DelayedDelegateString = engine::Delegate<void(std::string)>;
using DelayedDelegateFloat = engine::Delegate<void(float)>;
using DelayedDelegateVector3 = engine::Delegate<void(glm::vec3)>;
// A 2D point reaches its listener as (x, y, 0).
using DelayedDelegateVector2 = engine::Delegate<void(glm::vec3)>;
using DelayedDelegateSceneObject = engine::Delegate<void(engine::Object*)>;
using DelayedDelegateCollider = engine::Delegate<void(engine::Collider*)>;

namespace FoundationDetail {

// One kind's lists, all of the same length and indexed together. Frame targets and real-time flags
// are kept only for the kinds that can wait for frames or real time.
template <class Listener, class Arg, bool kFramesAndRealTime>
struct DelayedKind {
    std::vector<Listener> delegates;
    std::vector<float> times;  // due time: seconds of game time, or of real time for real-time entries
    std::vector<Arg> args;
    std::vector<int32_t> frames;  // frame target, 0 for time entries
    std::vector<bool> realTimes;

    size_t Count() const { return delegates.size(); }
    void Append(Listener listener, float time, Arg arg, int32_t frame = 0, bool realTime = false) {
        delegates.push_back(std::move(listener));
        times.push_back(time);
        args.push_back(std::move(arg));
        if constexpr (kFramesAndRealTime) {
            frames.push_back(frame);
            realTimes.push_back(realTime);
        }
    }
    void RemoveAt(size_t i) {
        delegates.erase(delegates.begin() + static_cast<std::ptrdiff_t>(i));
        times.erase(times.begin() + static_cast<std::ptrdiff_t>(i));
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i));
        if constexpr (kFramesAndRealTime) {
            frames.erase(frames.begin() + static_cast<std::ptrdiff_t>(i));
            realTimes.erase(realTimes.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    void Clear() {
        delegates.clear();
        times.clear();
        args.clear();
        frames.clear();
        realTimes.clear();
    }
};

// The no-argument kind stores no argument; an empty placeholder keeps the lists alike.
struct NoArg {};

}  // namespace FoundationDetail

class DelayedDelegates {
public:
    // --- no argument ---
    // Due after `delay` seconds of game time.
    static void Add(DelayedDelegate method, float delay);
    // Due after `delay` seconds of real time when `realTime` is set; otherwise the same as the
    // game-time form.
    static void Add(DelayedDelegate method, float delay, bool realTime);
    // Due in the run of the frame `skipFrames` after the current one, whatever the time scale.
    static void Skip(DelayedDelegate method, int32_t skipFrames);

    // --- with an argument, due after `delay` seconds of game time ---
    static void Add(DelayedDelegateParameters method, DelegateParameters param, float delay);
    static void Add(DelayedDelegateInt method, int32_t param, float delay);
    static void Add(DelayedDelegateString method, std::string param, float delay);
    static void Add(DelayedDelegateFloat method, float param, float delay);
    static void Add(DelayedDelegateVector3 method, float x, float y, float z, float delay);
    static void Add(DelayedDelegateVector2 method, float x, float y, float delay);
    static void Add(DelayedDelegateSceneObject method, engine::Object* param, float delay);
    static void Add(DelayedDelegateCollider method, engine::Collider* param, float delay);
    static void Skip(DelayedDelegateInt method, int32_t param, int32_t skipFrames);

    // Removes every entry of that kind whose listener equals `method` (same owner and function).
    static void RemoveAll(const DelayedDelegate& method);
    static void RemoveAll(const DelayedDelegateParameters& method);
    static void RemoveAll(const DelayedDelegateInt& method);
    static void RemoveAll(const DelayedDelegateString& method);
    static void RemoveAll(const DelayedDelegateFloat& method);
    static void RemoveAll(const DelayedDelegateVector3& method);
    static void RemoveAllVector2(const DelayedDelegateVector2& method);
    static void RemoveAll(const DelayedDelegateSceneObject& method);
    static void RemoveAll(const DelayedDelegateCollider& method);

    // Makes every matching entry of that kind due now, then runs what is due.
    static void RunAll(const DelayedDelegate& method);
    static void RunAll(const DelayedDelegateParameters& method);
    static void RunAll(const DelayedDelegateInt& method);
    static void RunAll(const DelayedDelegateString& method);
    static void RunAll(const DelayedDelegateFloat& method);
    static void RunAll(const DelayedDelegateVector3& method);
    static void RunAllVector2(const DelayedDelegateVector2& method);
    static void RunAll(const DelayedDelegateSceneObject& method);
    static void RunAll(const DelayedDelegateCollider& method);

    // Makes every entry of every kind due now, then runs them.
    static void RunAll();
    // Empties every list; the next run finds nothing and clears HasDelegates.
    static void RemoveAll();

    // Runs the due entries, kind by kind, each kind from its last entry to its first. An entry is
    // taken out of its lists before its listener is called, so a listener that throws stops this
    // run but is never called again.
    static void RunDelegates();
    // Makes sure a runner exists and marks that there is work; every add calls it first.
    static void PreAdd();

    // Pending entries of all nine kinds.
    static size_t Count();
    static bool HasDelegates() { return S().hasDelegates; }
    // The runner component, or null before the first add and after its object was destroyed.
    static DelayedDelegateRun* Runner() { return S().delegateRunner.Get(); }

private:
    template <class Kind>
    static void MakeDue(Kind& kind, size_t i);
    template <class Kind, class Listener>
    static void RunMatching(Kind& kind, const Listener& method);
    template <class Kind, class Listener>
    static void RemoveMatching(Kind& kind, const Listener& method);
    template <class Kind, class Call>
    static void RunKind(Kind& kind, Call call);

    using SceneObjectRef = engine::Ref<engine::Object>;
    using ColliderRef = engine::Ref<engine::Collider>;

    // The lists of this run: a new runtime starts with none pending.
    struct State {
        FoundationDetail::DelayedKind<DelayedDelegate, FoundationDetail::NoArg, true> delegates;
        FoundationDetail::DelayedKind<DelayedDelegateParameters, DelegateParameters, false>
            delegatesParameters;
        FoundationDetail::DelayedKind<DelayedDelegateInt, int32_t, true> delegatesInt;
        FoundationDetail::DelayedKind<DelayedDelegateString, std::string, false> delegatesString;
        FoundationDetail::DelayedKind<DelayedDelegateFloat, float, false> delegatesFloat;
        FoundationDetail::DelayedKind<DelayedDelegateVector3, glm::vec3, false> delegatesVector3;
        FoundationDetail::DelayedKind<DelayedDelegateVector2, glm::vec2, false> delegatesVector2;
        FoundationDetail::DelayedKind<DelayedDelegateSceneObject, SceneObjectRef, false>
            delegatesSceneObject;
        FoundationDetail::DelayedKind<DelayedDelegateCollider, ColliderRef, false>
            delegatesCollider;

        engine::Ref<DelayedDelegateRun> delegateRunner;
        bool hasDelegates = false;
    };
    static State& S() { return RunState<State>(); }
};
