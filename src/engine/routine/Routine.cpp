// Routine handles, the coroutine promise, waits and the scheduler.
#include "engine/routine/Routine.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/routine/Scheduler.h"

namespace engine {
namespace detail {
namespace {
// Compare game clocks with a little slack so that 60 steps of 1/60 s make one second.
constexpr double kTimeSlack = 1e-7;
}  // namespace

// Drops one reference. The last one destroys the coroutine frame, lets go of the routine being
// waited on and deletes the state, so each Retain needs exactly one matching Release.
void RoutineState::Release() {
    if (--refs > 0) return;
    if (handle) {
        // Destroying a frame runs the destructors of its locals, so the member is cleared first
        // and never names a frame that is being torn down.
        std::coroutine_handle<> frame = handle;
        handle = nullptr;
        frame.destroy();
    }
    if (awaited) {
        RoutineState* other = awaited;
        awaited = nullptr;
        other->Release();
    }
    delete this;
}

Scheduler::Scheduler(Runtime& runtime) : runtime_(runtime) {}

Scheduler::~Scheduler() { Clear(); }

Scheduler& Scheduler::Get() { return Runtime::Current().Routines(); }

const TimeState& Scheduler::Time() const { return runtime_.TimeData(); }

// Takes an idle or stopped routine and runs a step before returning, so the routine may already
// have ended when the caller gets its handle back. Empty handles, finished routines and frames at
// their end come back unchanged.
Routine Scheduler::Start(Routine routine, Component* owner) {
    RoutineState* state = routine.state_;
    if (!state) return routine;
    if (state->status == RoutineStatus::Scheduled) {
        Log::Warning("a routine that is already running was started again");
        return routine;
    }
    if (state->status == RoutineStatus::Finished) return routine;
    if (!state->handle || state->handle.done()) return routine;

    state->scheduler = this;
    state->owner = owner;
    // Kept apart from ownerLife, which turns null when the owner dies: the flag tells a routine
    // whose owner is gone from one that never had an owner.
    state->hasOwner = owner != nullptr;
    state->ownerLife = owner;
    if (owner) {
        owner->routines_.push_back(state);
        if (state->name.empty()) state->name = owner->TypeName();
    }
    state->status = RoutineStatus::Scheduled;
    state->sequence = nextSequence_++;
    // The reference held by entries_, dropped in Sweep or Clear. It lets a routine go on when the
    // caller discards its handle.
    state->Retain();
    entries_.push_back(state);
    Resume(*state);
    return routine;
}

// Enters a timed call without running anything, unlike Start. With elapsed at 10.0 and a delay of
// 2.5 the deadline is 12.5. A negative delay counts as 0, and because waitFrame is the current
// frame, even that call waits for a later frame.
void Scheduler::Schedule(RoutineState& state, const Lifetime* owner, double delaySeconds, bool realTime) {
    const TimeState& time = Time();
    state.scheduler = this;
    // The owner field stays null and the state is not put on the component's routines_ list, so a
    // timed call ends with its owner through the ownerLife test in Ready.
    state.hasOwner = owner != nullptr;
    if (owner) state.ownerLife = const_cast<Lifetime*>(owner);
    state.survivesDeactivation = true;
    state.status = RoutineStatus::Scheduled;
    state.sequence = nextSequence_++;
    state.wait = realTime ? WaitKind::RealUntil : WaitKind::ScaledUntil;
    state.waitFrame = time.frame;
    state.deadline = (realTime ? time.real : time.elapsed) + std::max(0.0, delaySeconds);
    state.Retain();
    entries_.push_back(&state);
}

// The component's list holds bare pointers without a reference, so a state must leave it before it
// can be freed.
void Scheduler::DetachFromOwner(RoutineState& state) {
    if (!state.owner) return;
    auto& list = state.owner->routines_;
    auto it = std::find(list.begin(), list.end(), &state);
    if (it != list.end()) list.erase(it);
    state.owner = nullptr;
}

// Only marks the routine; the entry and its reference stay until the next Sweep. That is why a
// routine may stop itself or others during a pass without shifting the list under the loop.
void Scheduler::Stop(RoutineState& state) {
    if (state.status != RoutineStatus::Scheduled) return;
    state.status = RoutineStatus::Stopped;
    DetachFromOwner(state);
    sweepNeeded_ = true;
}

void Scheduler::StopOwned(Component& owner, bool destroying) {
    if (owner.routines_.empty()) return;  // the common case: no copy to make
    // Stop erases from owner.routines_, so the loop walks a copy.
    std::vector<RoutineState*> owned = owner.routines_;
    for (RoutineState* state : owned) {
        if (destroying || !state->survivesDeactivation) Stop(*state);
    }
}

// Finished also covers a routine that threw. The completed flag, set in return_void, tells the two
// endings apart.
void Scheduler::Finish(RoutineState& state) {
    state.status = RoutineStatus::Finished;
    state.wait = WaitKind::None;
    state.predicate = nullptr;
    DetachFromOwner(state);
    sweepNeeded_ = true;
}

// Not a pure question: a due routine whose owner is gone, or whose predicate throws, is stopped
// here and reported as not ready.
bool Scheduler::Ready(RoutineState& state) {
    const TimeState& time = Time();
    const bool laterFrame = time.frame > state.waitFrame;
    bool due = false;
    switch (state.wait) {
        case WaitKind::None:
        case WaitKind::NextFrame: due = laterFrame; break;
        // With the slack of 1e-7, an elapsed time of 0.99999995 meets a deadline of 1.0, while
        // 0.999999 does not.
        case WaitKind::ScaledUntil: due = laterFrame && time.elapsed + kTimeSlack >= state.deadline; break;
        case WaitKind::RealUntil: due = laterFrame && time.real + kTimeSlack >= state.deadline; break;
        case WaitKind::Predicate: due = laterFrame; break;
        // No frame test here: a waiter placed after the awaited routine in the list can go on in
        // the same pass, one placed before it in the next.
        case WaitKind::Routine: due = !state.awaited || state.awaited->Ended(); break;
        case WaitKind::EndOfFrame:
        case WaitKind::FixedStep: return false;  // resumed by their own steps
    }
    if (!due) return false;
    // The owner's liveness is checked only for routines that would run: most entries are not due.
    if (state.hasOwner && !state.ownerLife) {
        Stop(state);
        return false;
    }
    if (state.wait != WaitKind::Predicate) return true;
    // A throwing predicate ends only its own routine; the exception must not escape into the loop
    // that serves the others.
    try {
        return state.predicate() == state.predicateValue;
    } catch (...) {
        runtime_.ReportException(state.name + " (routine wait)", std::current_exception());
        Stop(state);
        return false;
    }
}

void Scheduler::Resume(RoutineState& state) {
    // The step may drop the last outside handle or empty the scheduler's list. This reference
    // keeps the state readable until the Release at the end.
    state.Retain();
    // The old wait is cleared before the step, because the coroutine writes its next wait into the
    // same fields when it suspends.
    state.wait = WaitKind::None;
    state.predicate = nullptr;
    if (state.awaited) {
        RoutineState* awaited = state.awaited;
        state.awaited = nullptr;
        awaited->Release();
    }
    if (!state.handle) {
        // A timed call: it runs once.
        Finish(state);
        // The state is already finished when the call runs, so IsPending answers false inside it
        // and cancelling it from there does nothing.
        std::function<void()> call = std::move(state.callback);
        state.callback = nullptr;
        if (call) {
            try {
                call();
            } catch (...) {
                runtime_.ReportException("timed call", std::current_exception());
            }
        }
        state.Release();
        return;
    }
    Component* owner = state.owner;
    state.running = true;
    state.handle.resume();
    state.running = false;
    // A coroutine that threw also reaches its final suspend and counts as done, so only the stored
    // error separates failure from a normal end.
    if (state.handle.done()) {
        if (state.error) {
            std::string where = state.name.empty() ? std::string("routine") : state.name + " (routine)";
            if (owner && owner->Owner()) where = owner->Owner()->Name() + "." + where;
            std::exception_ptr error = state.error;
            state.error = nullptr;
            state.completed = false;
            Finish(state);
            runtime_.ReportException(where, error);
        } else {
            Finish(state);
        }
    }
    state.Release();
}

void Scheduler::ResumeDue() {
    // The count is fixed before the loop: with 3 entries, a fourth started by the first gets its
    // opening step inside Start and is looked at again in the next pass. Indexing is needed
    // because push_back may move the storage.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineState* state = entries_[i];
        if (state->status != RoutineStatus::Scheduled) continue;
        if (Ready(*state)) Resume(*state);
    }
    Sweep();
}

void Scheduler::ResumeWaiting(WaitKind kind) {
    // Collected first, resumed afterwards: a step that waits for the same kind again is not
    // resumed twice in one pass, and entries added meanwhile cannot disturb the walk.
    std::vector<RoutineState*> due;
    for (RoutineState* state : entries_) {
        if (state->status == RoutineStatus::Scheduled && state->wait == kind) {
            state->Retain();
            due.push_back(state);
        }
    }
    for (RoutineState* state : due) {
        // Tested again, because an earlier step of this batch may have stopped this routine or
        // changed its wait.
        if (state->status == RoutineStatus::Scheduled && state->wait == kind) {
            if (state->hasOwner && !state->ownerLife) {
                Stop(*state);
            } else {
                Resume(*state);
            }
        }
        state->Release();
    }
    Sweep();
}

void Scheduler::ResumeFixedStep() { ResumeWaiting(WaitKind::FixedStep); }

void Scheduler::ResumeEndOfFrame() { ResumeWaiting(WaitKind::EndOfFrame); }

void Scheduler::Sweep() {
    if (!sweepNeeded_) return;
    // Cleared before the releases below, so that a Stop they cause asks for another sweep.
    sweepNeeded_ = false;
    std::vector<RoutineState*> ended;
    std::erase_if(entries_, [&](RoutineState* state) {
        if (state->status == RoutineStatus::Scheduled) return false;
        state->scheduler = nullptr;  // a handle kept past the runtime must not reach it
        ended.push_back(state);
        return true;
    });
    // Released after the list is consistent: freeing a frame can stop or start other routines.
    for (RoutineState* state : ended) state->Release();
}

// Releasing a state can destroy a frame whose locals start new routines, so this repeats until the
// list stays empty. Each round swaps the list out and cuts all its states off from the scheduler
// before it releases the first one.
void Scheduler::Clear() {
    while (!entries_.empty()) {
        std::vector<RoutineState*> all;
        all.swap(entries_);
        for (RoutineState* state : all) {
            if (state->status == RoutineStatus::Scheduled) {
                state->status = RoutineStatus::Stopped;
                DetachFromOwner(*state);
            }
            // Handles may outlive the scheduler: they must not reach it any more.
            state->scheduler = nullptr;
        }
        for (RoutineState* state : all) state->Release();
    }
}

}  // namespace detail

// --- promise ---

Routine Routine::promise_type::get_return_object() {
    auto* state = new detail::RoutineState;
    state->handle = Handle::from_promise(*this);
    this->state = state;
    // The count starts at 0, and this handle takes the first reference.
    return Routine(state);
}

// Suspending at the end leaves the frame to RoutineState::Release. Otherwise the frame would free
// itself, and the done() test in Resume would read freed memory.
std::suspend_always Routine::promise_type::final_suspend() noexcept { return {}; }

void Routine::promise_type::return_void() noexcept { state->completed = true; }

// The exception is only stored here; Resume reports it once control is back in the scheduler.
void Routine::promise_type::unhandled_exception() noexcept { state->error = std::current_exception(); }

// --- handle ---

Routine::Routine(detail::RoutineState* state) : state_(state) {
    if (state_) state_->Retain();
}

Routine::Routine(const Routine& other) : state_(other.state_) {
    if (state_) state_->Retain();
}

// The reference changes hands, so the count stays as it is.
Routine::Routine(Routine&& other) noexcept : state_(other.state_) { other.state_ = nullptr; }

Routine& Routine::operator=(const Routine& other) {
    if (this != &other) {
        // The old state is released last, when this handle already names its new one, because
        // freeing a frame can run other code.
        detail::RoutineState* old = state_;
        state_ = other.state_;
        if (state_) state_->Retain();
        if (old) old->Release();
    }
    return *this;
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        detail::RoutineState* old = state_;
        state_ = other.state_;
        other.state_ = nullptr;
        if (old) old->Release();
    }
    return *this;
}

Routine::~Routine() {
    if (state_) state_->Release();
}

bool Routine::IsRunning() const { return state_ && state_->status == detail::RoutineStatus::Scheduled; }

bool Routine::IsCompleted() const { return state_ && state_->completed; }

bool Routine::IsStopped() const { return state_ && state_->status == detail::RoutineStatus::Stopped; }

// The scheduler pointer is null before the first start and after a sweep, so stopping then does
// nothing.
void Routine::Stop() const {
    if (state_ && state_->scheduler) state_->scheduler->Stop(*state_);
}

Component* Routine::Owner() const { return state_ ? state_->owner : nullptr; }

Routine Routine::StartGlobal(Routine routine) { return detail::Scheduler::Get().Start(std::move(routine), nullptr); }

// An empty or already ended routine does not suspend the waiter, which reads the result at once.
bool Routine::Awaiter::await_ready() const noexcept { return !state || state->Ended(); }

// Returning false lets the waiter continue without a wait. That happens when an idle routine,
// started here, ends within its first step.
bool Routine::Awaiter::await_suspend(Handle waiter) {
    detail::RoutineState* self = waiter.promise().state;
    if (state->status == detail::RoutineStatus::Idle) {
        detail::Scheduler& scheduler = self->scheduler ? *self->scheduler : detail::Scheduler::Get();
        scheduler.Start(Routine(state), self->owner);
        if (state->Ended()) return false;
        if (state->status != detail::RoutineStatus::Scheduled) return false;  // refused
    }
    self->wait = detail::WaitKind::Routine;
    self->waitFrame = Time::Frame();
    // Balanced by Resume, or by RoutineState::Release when the waiter is freed while still
    // waiting.
    state->Retain();
    self->awaited = state;
    return true;
}

bool Routine::Awaiter::await_resume() const noexcept { return state && state->completed; }

// --- waits ---

namespace wait {
namespace {
// Records the wait and the current frame. Ready compares that frame with the clock to hold timed,
// frame and predicate waits until a later one.
detail::RoutineState& Waiting(Routine::Handle routine, detail::WaitKind kind) {
    detail::RoutineState& state = *routine.promise().state;
    state.wait = kind;
    state.waitFrame = Time::Frame();
    return state;
}
}  // namespace

void Seconds::await_suspend(Routine::Handle routine) const {
    // Seconds(0) set in frame 7 has already met its deadline, but the frame test holds it until
    // frame 8.
    Waiting(routine, detail::WaitKind::ScaledUntil).deadline = Time::Elapsed() + seconds;
}

void RealSeconds::await_suspend(Routine::Handle routine) const {
    Waiting(routine, detail::WaitKind::RealUntil).deadline = Time::RealSinceStartup() + seconds;
}

void NextFrame::await_suspend(Routine::Handle routine) const { Waiting(routine, detail::WaitKind::NextFrame); }

void EndOfFrame::await_suspend(Routine::Handle routine) const { Waiting(routine, detail::WaitKind::EndOfFrame); }

void FixedStep::await_suspend(Routine::Handle routine) const { Waiting(routine, detail::WaitKind::FixedStep); }

}  // namespace wait

namespace detail {
void WaitOnPredicate(Routine::Handle routine, std::function<bool()> predicate, bool value) {
    detail::RoutineState& state = wait::Waiting(routine, detail::WaitKind::Predicate);
    state.predicate = std::move(predicate);
    state.predicateValue = value;
}
}  // namespace detail

// --- timed calls ---

TimedCall::TimedCall(const TimedCall& other) : state_(other.state_) {
    if (state_) state_->Retain();
}

TimedCall& TimedCall::operator=(const TimedCall& other) {
    if (this != &other) {
        detail::RoutineState* old = state_;
        state_ = other.state_;
        if (state_) state_->Retain();
        if (old) old->Release();
    }
    return *this;
}

// Dropping the handle does not cancel the call: the scheduler's own reference keeps it pending.
TimedCall::~TimedCall() {
    if (state_) state_->Release();
}

bool TimedCall::IsPending() const { return state_ && state_->status == detail::RoutineStatus::Scheduled; }

void TimedCall::Cancel() const {
    if (state_ && state_->scheduler) state_->scheduler->Stop(*state_);
}

TimedCall TimedCall::Schedule(const Lifetime* owner, double delaySeconds, bool realTime, std::function<void()> call) {
    TimedCall timed;
    timed.state_ = new detail::RoutineState;
    // This reference belongs to the returned handle; the scheduler takes a second one for its
    // list.
    timed.state_->Retain();
    timed.state_->callback = std::move(call);
    timed.state_->name = "timed call";
    detail::Scheduler::Get().Schedule(*timed.state_, owner, delaySeconds, realTime);
    return timed;
}

}  // namespace engine
