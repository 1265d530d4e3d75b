// RunState<T>: whole-run state of the game, owned by the running engine::Runtime. It is made on
// first use and destroyed with its runtime (after every scene object), so a new runtime starts
// clean: nothing of one run, or of one test, reaches the next. Outside any runtime (the data
// validator, a tool, a test without a harness) one process-wide instance stands in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Runtime.h"

namespace foundation_detail {

// Every RunState of one run, kept in a single engine service: the engine walks its own services on
// each of its look-ups, so a slot per state would slow the frame down. Slots go with the runtime,
// newest first; while they go, a state asked for again is found (or made) in this same store.
class RunStore {
public:
    explicit RunStore(engine::Runtime& runtime) : runtime_(&runtime) {}
    ~RunStore() {
        RunStore* outer = tearingDown_;
        tearingDown_ = this;
        while (!slots_.empty()) {
            std::unique_ptr<SlotBase> gone = std::move(slots_.back().slot);
            slots_.pop_back();
            ++generation_;
            gone.reset();
        }
        tearingDown_ = outer;
    }
    RunStore(const RunStore&) = delete;
    RunStore& operator=(const RunStore&) = delete;

    template <class T>
    T& Get() {
        if (T* found = Find<T>()) return *found;
        auto slot = std::make_unique<Slot<T>>();
        T* value = &slot->value;
        slots_.push_back({&typeid(T), std::move(slot), value});
        return *value;
    }
    template <class T>
    T* Find() const {
        for (const Entry& entry : slots_)
            if (*entry.type == typeid(T)) return static_cast<T*>(entry.value);
        return nullptr;
    }
    template <class T>
    void Remove() {
        for (size_t i = 0; i < slots_.size(); ++i) {
            if (*slots_[i].type != typeid(T)) continue;
            std::unique_ptr<SlotBase> gone = std::move(slots_[i].slot);
            slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(i));
            ++generation_;
            return;
        }
    }

    // The store of this runtime: its service, or the store whose slots are going right now.
    static RunStore* Of(engine::Runtime& runtime) {
        if (RunStore* store = runtime.FindService<RunStore>()) return store;
        if (tearingDown_ != nullptr && tearingDown_->runtime_ == &runtime) return tearingDown_;
        return nullptr;
    }
    // Changes whenever a slot of any store goes, so a found slot may be kept while it holds.
    static uint64_t Generation() { return generation_; }

private:
    struct SlotBase {
        virtual ~SlotBase() = default;
    };
    template <class T>
    struct Slot : SlotBase {
        T value{};
    };
    struct Entry {
        const std::type_info* type;
        std::unique_ptr<SlotBase> slot;
        void* value;
    };

    engine::Runtime* runtime_;
    std::vector<Entry> slots_;
    // Main-thread bookkeeping, not game state: which store is being torn down, and a change count.
    static inline RunStore* tearingDown_ = nullptr;
    static inline uint64_t generation_ = 0;
};

}  // namespace foundation_detail

// T is default-constructible. Game state lives on the main thread, so the look-up is not locked;
// the found instance is kept while the runtime's services and the run's slots stay as they are,
// which makes a call cost two compares on the hot paths (the speed step is read by every unit
// every frame).
template <class T>
T& RunState() {
    engine::Runtime* runtime = engine::Runtime::Instance();
    if (runtime == nullptr) {
        static T outside{};
        return outside;
    }
    static uint64_t cachedEpoch = 0;
    static uint64_t cachedGeneration = 0;
    static T* cached = nullptr;
    if (cached == nullptr || cachedEpoch != runtime->ServiceEpoch() ||
        cachedGeneration != foundation_detail::RunStore::Generation()) {
        foundation_detail::RunStore* store = foundation_detail::RunStore::Of(*runtime);
        if (store == nullptr) store = &runtime->Service<foundation_detail::RunStore>();
        cached = &store->Get<T>();
        cachedEpoch = runtime->ServiceEpoch();
        cachedGeneration = foundation_detail::RunStore::Generation();
    }
    return *cached;
}

// The current run's instance when one was made, else null; never makes one.
template <class T>
T* FindRunState() {
    engine::Runtime* runtime = engine::Runtime::Instance();
    if (runtime == nullptr) return nullptr;
    foundation_detail::RunStore* store = foundation_detail::RunStore::Of(*runtime);
    return store != nullptr ? store->Find<T>() : nullptr;
}

// Destroys the current run's instance while the run goes on; the next RunState makes a new one.
template <class T>
void ForgetRunState() {
    engine::Runtime* runtime = engine::Runtime::Instance();
    if (runtime == nullptr) return;
    if (foundation_detail::RunStore* store = foundation_detail::RunStore::Of(*runtime)) store->Remove<T>();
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
