// Velmora::Singleton<T>: a plain object made with T's public parameterless constructor on first use,
// without a lock (main thread only). It belongs to the run (RunState): a new runtime starts without one.
#pragma once

#include <memory>
#include <vector>

#include "foundation/RunState.h"

namespace Velmora {

template <class T>
class Singleton {
public:
    virtual ~Singleton() = default;

    static T& Instance() {
        Slot& slot = RunState<Slot>();
        if (!slot.instance) slot.instance = std::make_shared<T>();
        return *slot.instance;
    }
    static bool IsValid() { return RunState<Slot>().instance != nullptr; }
    // Forgets the instance; the old object stays allocated until the run ends.
    virtual void Clear() {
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

}  // namespace Velmora
