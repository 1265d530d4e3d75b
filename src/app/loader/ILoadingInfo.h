// ILoadingInfo: the handle of one queued asset load, which callers poll, wait on or give progress
// and finish callbacks. A routine waits for the load with `co_await *handle`.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/loader/Asset.h"
#include "engine/routine/Routine.h"

class ILoadingInfo : public std::enable_shared_from_this<ILoadingInfo> {
public:
    using ProgressCallback = std::function<void(float progress)>;
    using FinishCallback = std::function<void(ILoadingInfo& info)>;

    virtual ~ILoadingInfo() = default;

    // The resource path, or the asset name of a bundle load.
    virtual const std::string& name() const = 0;
    virtual bool isDone() const = 0;
    // 0 to 1.
    virtual float progress() const = 0;
    // Null until done, and when the load found nothing.
    virtual AssetPtr asset() const = 0;
    // The asset when it is a T (a template as engine::Object, or a TextAsset); null otherwise.
    // The pointer stays valid while the handle lives.
    template <class T>
    T* GetAsset() const {
        const AssetPtr loaded = asset();
        return loaded ? loaded->As<T>() : nullptr;
    }
    // Replaces both callbacks; null for none.
    virtual void SetCallback(ProgressCallback onProgress, FinishCallback onFinish) = 0;
    // A routine on the loader that ends once the load is done, for callers that wait on it.
    virtual engine::Routine WaitForDone() = 0;

    // co_await *handle: resumes once the load is done (at once when it is); a handle dropped
    // meanwhile ends the wait.
    struct Awaiter {
        ILoadingInfo* info;  // a plain pointer: GCC 12 destroys co_await temporaries twice
        bool await_ready() const { return info->isDone(); }
        void await_suspend(engine::Routine::Handle routine) const;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() { return Awaiter{this}; }
};

using LoadingInfoPtr = std::shared_ptr<ILoadingInfo>;
