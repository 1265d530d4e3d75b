// ResLoadingInfo: a queued load of a built-in resource by its path (a registered template such as
// "Prefabs/Battle/Treasure", or a text asset under the asset root).
#pragma once

#include <memory>

#include "app/loader/AssetRequest.h"
#include "app/loader/LoadingInfo.h"

class ResLoadingInfo : public LoadingInfo {
public:
    using LoadingInfo::LoadingInfo;

    bool isDone() const override { return request && request->isDone(); }
    float progress() const override { return request ? request->progress() : 0.0f; }
    AssetPtr asset() const override { return request ? request->asset() : nullptr; }
    void StartLoading() override;

    std::shared_ptr<AssetRequest> request;  // none until started
};
