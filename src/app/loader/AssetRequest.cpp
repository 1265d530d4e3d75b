// Asynchronous asset loads finished on a later frame.
#include "app/loader/AssetRequest.h"

std::shared_ptr<AssetRequest> AssetRequest::Start(LoadFunc load) {
    auto request = std::make_shared<AssetRequest>();
    request->load_ = std::move(load);
    std::weak_ptr<AssetRequest> weak = request;
    engine::TimedCall::Schedule(nullptr, 0.0, true, [weak] {
        if (auto live = weak.lock()) live->Run();
    });
    return request;
}

void AssetRequest::Run() {
    LoadFunc load = std::move(load_);
    load_ = nullptr;
    // Done even when the load throws: a handle never waits for ever on a broken asset.
    done_ = true;
    if (load) asset_ = load();
}
