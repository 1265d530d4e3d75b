// SingletonPure<T>: a plain manager object made on first use with T's public parameterless
// constructor and initialised right after it is stored. It belongs to the run (RunState): a new
// runtime starts without one.
#pragma once

#include <memory>
#include <type_traits>
#include <vector>

#include "foundation/RunState.h"

template <class T>
class SingletonPure {
public:
    virtual ~SingletonPure() = default;

    // The instance; the first call (and the first after Destroy) constructs and initialises one.
    // The object is stored before Initialize runs, so In reached from inside Initialize returns it.
    static T& In() {
        static_assert(std::is_default_constructible_v<T>,
                      "SingletonPure<T> needs a public parameterless constructor");
        Slot& slot = RunState<Slot>();
        if (!slot.instance) {
            slot.instance = std::make_shared<T>();
            slot.instance->Initialize();
        }
        return *slot.instance;
    }
    // True while an instance is stored (for tests and shutdown code; In always makes one).
    static bool HasInstance() { return RunState<Slot>().instance != nullptr; }

    virtual void Initialize() {}
    // Forgets the instance; the next In makes a fresh one. The old object stays allocated until the
    // run ends, so references taken from it before (also the caller of this) remain valid.
    virtual void Destroy() {
        Slot& slot = RunState<Slot>();
        if (slot.instance) slot.retired.push_back(std::move(slot.instance));
        slot.instance = nullptr;
    }

private:
    struct Slot {
        std::shared_ptr<T> instance;
        std::vector<std::shared_ptr<T>> retired;
    };
};
