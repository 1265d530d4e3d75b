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
// coroutine lambdas, coroutine parameters by value.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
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

// Resumes once the predicate holds, tested in each frame's routine step; at once when it holds already.
struct Until {
    std::function<bool()> predicate;
    explicit Until(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle routine) const;
    void await_resume() const noexcept {}
};

// Resumes once the predicate no longer holds.
struct While {
    std::function<bool()> predicate;
    explicit While(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return !predicate(); }
    void await_suspend(Routine::Handle routine) const;
    void await_resume() const noexcept {}
};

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
