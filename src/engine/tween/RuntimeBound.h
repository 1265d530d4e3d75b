// RuntimeBound<T>: one instance of an engine service per runtime, made on first use and destroyed
// with its runtime (a runtime service), so nothing of one test's runtime reaches the next.
#pragma once

#include "engine/core/Runtime.h"

namespace engine::detail {

// T is built from the runtime it serves (it may register frame systems there). When its runtime
// ends it is destroyed after every scene object; Detach(Runtime&) is called instead when the
// instance goes while its runtime lives on.
template <class T>
class RuntimeBound {
public:
    // The current runtime's instance, made on first use. Throws std::logic_error without a runtime.
    T& Get() { return Runtime::Current().Service<T>(); }

    // The current runtime's instance, or null when none was made for it. Never makes one.
    T* Find() {
        Runtime* runtime = Runtime::Instance();
        return runtime ? runtime->FindService<T>() : nullptr;
    }

    // Drops the instance; the runtime lives on.
    void Reset() {
        Runtime* runtime = Runtime::Instance();
        if (!runtime) return;
        if (T* instance = runtime->FindService<T>()) {
            instance->Detach(*runtime);
            runtime->RemoveService<T>();
        }
    }
};

}  // namespace engine::detail
