// RunState<T>: whole-run state of the game, owned by the running engine::Runtime. It is made on
// first use and destroyed with its runtime (after every scene object), so a new runtime starts
// clean: nothing of one run, or of one test, reaches the next. Outside any runtime (the data
// validator, a tool, a test without a harness) one process-wide instance stands in.
#pragma once

#include <cstdint>
#include <utility>

#include "engine/core/Runtime.h"

namespace foundation_detail {

template <class T>
struct RunSlot {
    explicit RunSlot(engine::Runtime& /*runtime*/) {}
    T value{};
};

}  // namespace foundation_detail

// T is default-constructible. Game state lives on the main thread, so the look-up is not locked;
// the found instance is kept until the runtime's services change, which makes a call cost a
// compare on the hot paths (the speed step is read by every unit every frame).
template <class T>
T& RunState() {
    engine::Runtime* runtime = engine::Runtime::Instance();
    if (runtime == nullptr) {
        static T outside{};
        return outside;
    }
    static uint64_t cachedEpoch = 0;
    static T* cached = nullptr;
    if (cachedEpoch != runtime->ServiceEpoch() || cached == nullptr) {
        cached = &runtime->Service<foundation_detail::RunSlot<T>>().value;
        cachedEpoch = runtime->ServiceEpoch();
    }
    return *cached;
}

// The current run's instance when one was made, else null; never makes one.
template <class T>
T* FindRunState() {
    engine::Runtime* runtime = engine::Runtime::Instance();
    if (runtime == nullptr) return nullptr;
    auto* slot = runtime->FindService<foundation_detail::RunSlot<T>>();
    return slot ? &slot->value : nullptr;
}

// A static field whose value belongs to the run: `static inline RunField<Slot> name;`, where Slot is
// a struct holding `value` with its start value, reads and writes RunState<Slot>().value, so the
// field keeps its spelling everywhere it is used.
template <class Slot>
class RunField {
public:
    using Value = decltype(Slot::value);
    operator Value() const { return RunState<Slot>().value; }
    const RunField& operator=(Value value) const {
        RunState<Slot>().value = std::move(value);
        return *this;
    }
};
