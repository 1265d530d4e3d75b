// AssetBundles::AssetBundleOperation: one piece of bundle work that the bundle manager updates
// every frame until it says it is finished updating. A routine waits for it with `co_await op`.
#pragma once

#include <memory>

#include "engine/routine/Routine.h"

namespace AssetBundles {

class AssetBundleOperation : public std::enable_shared_from_this<AssetBundleOperation> {
public:
    virtual ~AssetBundleOperation() = default;

    // Runs once per frame in the manager's step; false: no more updates.
    virtual bool Update() = 0;
    virtual bool IsDone() const = 0;
    // 0 to 1.
    virtual float Progress() const { return 0.0f; }

    // co_await op: resumes once the operation is done (at once when it is); an operation dropped
    // meanwhile ends the wait.
    struct Awaiter {
        AssetBundleOperation* operation;  // a plain pointer: GCC 12 destroys co_await temporaries twice
        bool await_ready() const { return operation->IsDone(); }
        void await_suspend(engine::Routine::Handle routine) const;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() { return Awaiter{this}; }
};

}  // namespace AssetBundles
