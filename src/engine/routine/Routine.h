// Resumable routines on C++20 coroutines.
//
//   engine::Routine Blink(Ref<Sprite> sprite) {          // parameters by value
//       while (true) {
//           co_await engine::wait::Seconds(0.5f);        // scaled game time
//           ...
//       }
//   }
//   Routine handle = StartRoutine(Blink(sprite));        // first step runs inside the call
//
// A Routine is a shared handle to one coroutine. Calling a routine function creates it suspended;
// StartRoutine (on a component) or Routine::StartGlobal (host-less, outlives every scene) schedules
// it and runs its first step at once. Later steps resume in the frame's routine step (waits on
// seconds, frames and predicates, in start order) or at the end of the frame (EndOfFrame). Every wait
// set in a frame resumes in a later frame, a predicate that already holds resumes at once, and a
// wait on another routine resumes when that one completes or is stopped.
// Stopping unschedules the routine: no further step and no end action run. A stopped routine keeps
// its place and can be started again, continuing after the wait it was stopped in.
// Its frame is freed when the last handle is gone and it is not scheduled.
//
// GCC 12 mishandles some coroutine code: no co_await inside a larger expression, no capturing
// coroutine lambdas, coroutine parameters by value, and no temporary with a destructor inside a
// co_await expression (wait::Until and wait::While check their predicate for this).
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Component;
class Routine;

namespace detail {

class Scheduler;

enum class WaitKind : uint8_t { None, NextFrame, ScaledUntil, RealUntil, EndOfFrame, FixedStep, Predicate, Routine };
enum class RoutineStatus : uint8_t { Idle, Scheduled, Stopped, Finished };

struct RoutineState {
    uint32_t refs = 0;
    std::coroutine_handle<> handle;      // null for a timed callback
    std::function<void()> callback;      // a timed callback instead of a coroutine
    Scheduler* scheduler = nullptr;
    Component* owner = nullptr;          // null: host-less
    Ref<Lifetime> ownerLife;             // the owner's liveness (component or other engine object)
    bool hasOwner = false;
    bool survivesDeactivation = false;   // timed callbacks end only with their owner's destruction
    RoutineStatus status = RoutineStatus::Idle;
    bool completed = false;              // ran to its end (not stopped, no exception)
    bool running = false;                // on the call stack right now
    uint64_t sequence = 0;               // start order
    // The current wait.
    WaitKind wait = WaitKind::None;
    int64_t waitFrame = 0;               // frame in which the wait was set
    double deadline = 0;
    std::function<bool()> predicate;
    bool predicateValue = true;          // resume when predicate() == predicateValue
    RoutineState* awaited = nullptr;     // retained while waited on
    std::exception_ptr error;
    std::string name;                    // for log lines

    void Retain() { ++refs; }
    void Release();
    bool Ended() const { return status == RoutineStatus::Finished || status == RoutineStatus::Stopped; }
};

}  // namespace detail

class Routine {
public:
    struct promise_type {
        detail::RoutineState* state = nullptr;

        Routine get_return_object();
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept;
        void return_void() noexcept;
        void unhandled_exception() noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(const Routine& other);
    Routine(Routine&& other) noexcept;
    Routine& operator=(const Routine& other);
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    explicit operator bool() const { return state_ != nullptr; }
    // Scheduled and not yet ended.
    bool IsRunning() const;
    // Ran to its end.
    bool IsCompleted() const;
    bool IsStopped() const;
    // Stops it wherever it runs (its owner's StopRoutine does the same).
    void Stop() const;
    // The component that owns it, or null.
    Component* Owner() const;

    // Starts a routine that belongs to no component: it runs until it ends or is stopped.
    static Routine StartGlobal(Routine routine);

    // co_await routine: starts it (on the awaiting routine's owner) when it has not started, and
    // resumes when it completes or is stopped; the result tells whether it completed.
    struct Awaiter {
        detail::RoutineState* state;
        bool await_ready() const noexcept;
        bool await_suspend(Handle waiter);
        bool await_resume() const noexcept;
    };
    Awaiter operator co_await() const { return Awaiter{state_}; }

    friend bool operator==(const Routine& a, const Routine& b) { return a.state_ == b.state_; }

private:
    friend class Component;
    friend class detail::Scheduler;
    explicit Routine(detail::RoutineState* state);
    detail::RoutineState* state_ = nullptr;
};

namespace detail {
// Sets a routine waiting until predicate() == value, tested from the next routine step on.
void WaitOnPredicate(Routine::Handle routine, std::function<bool()> predicate, bool value);
}  // namespace detail

// Waits. A wait object holds only its definition, so one object can be shared by many routines.
namespace wait {

// Seconds of scaled game time; a time scale of 0 holds the wait. 0 seconds resumes in a later frame.
struct Seconds {
    float seconds;
    explicit Seconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const;
    void await_resume() const noexcept {}
};

// Seconds of real time, unaffected by the time scale.
struct RealSeconds {
    float seconds;
    explicit RealSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const;
    void await_resume() const noexcept {}
};

// Resumes at the end of the current frame, after drawing and before destroyed objects are freed.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const;
    void await_resume() const noexcept {}
};

// Resumes right after the next physics step.
struct FixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const;
    void await_resume() const noexcept {}
};

// A predicate wait: Until resumes once the predicate holds, While once it no longer holds; tested in
// each frame's routine step, and at once when it already holds (Until) or fails (While).
//
// GCC 12 destroys the temporaries of a co_await expression twice. A predicate made in the co_await
// expression itself must therefore own nothing with a destructor (capture pointers and numbers); one
// that captures a Ref, a shared_ptr or a string is made into a named wait first, which is checked
// when it compiles:
//     const wait::Until ready([ref] { return ref->done; });
//     co_await ready;
template <class F, bool kValue>
class PredicateWait {
public:
    explicit PredicateWait(F predicate) : predicate_(std::move(predicate)) {}

    struct Awaiter {
        const PredicateWait* wait;
        bool await_ready() const { return static_cast<bool>(wait->predicate_()) == kValue; }
        void await_suspend(Routine::Handle routine) const {
            detail::WaitOnPredicate(routine, std::function<bool()>(wait->predicate_), kValue);
        }
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const& { return Awaiter{this}; }
    Awaiter operator co_await() const&& {
        static_assert(std::is_trivially_destructible_v<F>,
                      "name this wait before co_await: GCC 12 destroys co_await temporaries twice");
        return Awaiter{this};
    }

private:
    F predicate_;
};

template <class F>
struct Until : PredicateWait<F, true> {
    explicit Until(F predicate) : PredicateWait<F, true>(std::move(predicate)) {}
};
template <class F>
Until(F) -> Until<F>;

template <class F>
struct While : PredicateWait<F, false> {
    explicit While(F predicate) : PredicateWait<F, false>(std::move(predicate)) {}
};
template <class F>
While(F) -> While<F>;

}  // namespace wait

// A cancellable timed call, for the engine's own deferred work (delayed destruction, timed calls
// of components). The call runs in the routine step, in scheduling order with the routines.
class TimedCall {
public:
    TimedCall() = default;
    TimedCall(const TimedCall& other);
    TimedCall& operator=(const TimedCall& other);
    ~TimedCall();
    bool IsPending() const;
    void Cancel() const;

    // owner: the call is dropped when it is destroyed (never on deactivation); null for none.
    static TimedCall Schedule(const Lifetime* owner, double delaySeconds, bool realTime, std::function<void()> call);

private:
    detail::RoutineState* state_ = nullptr;
};

}  // namespace engine
