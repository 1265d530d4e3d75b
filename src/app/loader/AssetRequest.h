// AssetRequest: an asynchronous asset load. The load itself runs in the routine step of a later
// frame, on real time so that a paused game (time scale 0) still loads; until then the request
// reads not done, progress 0 and no asset.
#pragma once

#include <functional>
#include <memory>

#include "app/loader/Asset.h"
#include "engine/routine/Routine.h"

class AssetRequest : public std::enable_shared_from_this<AssetRequest> {
public:
    using LoadFunc = std::function<AssetPtr()>;

    // Schedules the load (a runtime is needed); it runs once, and not at all when every handle is
    // dropped before then.
    static std::shared_ptr<AssetRequest> Start(LoadFunc load);

    bool isDone() const { return done_; }
    // 0 until done, then 1.
    float progress() const { return done_ ? 1.0f : 0.0f; }
    // The loaded asset; null before the load and when it found nothing.
    const AssetPtr& asset() const { return asset_; }

private:
    void Run();

    LoadFunc load_;
    AssetPtr asset_;
    bool done_ = false;
};
