// The shared part of queued loads, and the wait on a load handle.
#include "app/loader/LoadingInfo.h"

#include "app/loader/ResourceLoader.h"

namespace {

engine::Routine WaitUntilDone(LoadingInfoPtr info) {
    const engine::wait::Until done([info] { return info->isDone(); });
    co_await done;
}

}  // namespace

void ILoadingInfo::Awaiter::await_suspend(engine::Routine::Handle routine) const {
    std::weak_ptr<ILoadingInfo> weak = info->weak_from_this();
    engine::detail::WaitOnPredicate(
        routine,
        [weak] {
            const LoadingInfoPtr live = weak.lock();
            return live == nullptr || live->isDone();
        },
        true);
}

void LoadingInfo::SetCallback(ProgressCallback onProgress, FinishCallback onFinish) {
    _onProgress = std::move(onProgress);
    _onFinish = std::move(onFinish);
}

engine::Routine LoadingInfo::WaitForDone() {
    ResourceLoader* loader = ResourceLoader::In();
    engine::Routine wait = WaitUntilDone(shared_from_this());
    return loader != nullptr ? loader->StartRoutine(std::move(wait))
                             : engine::Routine::StartGlobal(std::move(wait));
}

bool LoadingInfo::Update() {
    if (_onProgress) _onProgress(progress());
    if (!isDone()) return false;
    // A copy: the callback may set new callbacks or stop the load while it runs.
    if (FinishCallback onFinish = _onFinish) onFinish(*this);
    return true;
}

void LoadingInfo::StopLoading() {
    _onProgress = nullptr;
    _onFinish = nullptr;
}
