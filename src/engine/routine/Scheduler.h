// The runtime's routine scheduler: one list of routines and timed calls in start order, resumed
// in the routine step, after physics (FixedStep waits) and at the end of the frame.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

class Runtime;
struct TimeState;

namespace detail {

class Scheduler {
public:
    explicit Scheduler(Runtime& runtime);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    static Scheduler& Get();

    // Schedules a routine and runs its next step at once. owner null: host-less.
    Routine Start(Routine routine, Component* owner);
    void Schedule(RoutineState& state, const Lifetime* owner, double delaySeconds, bool realTime);
    void Stop(RoutineState& state);
    // Stops the owner's routines; timed calls too when the owner is being destroyed.
    void StopOwned(Component& owner, bool destroying);

    void ResumeDue();
    void ResumeFixedStep();
    void ResumeEndOfFrame();
    // Stops everything (shutdown).
    void Clear();

    size_t Count() const { return entries_.size(); }
    const TimeState& Time() const;

private:
    bool Ready(RoutineState& state);
    void Resume(RoutineState& state);
    void Finish(RoutineState& state);
    void DetachFromOwner(RoutineState& state);
    void ResumeWaiting(WaitKind kind);
    void Sweep();

    Runtime& runtime_;
    std::vector<RoutineState*> entries_;
    uint64_t nextSequence_ = 1;
    bool sweepNeeded_ = false;
};

}  // namespace detail
}  // namespace engine
