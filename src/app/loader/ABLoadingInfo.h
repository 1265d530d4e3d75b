// ABLoadingInfo: a queued load of one asset from an asset bundle, through the bundle manager.
#pragma once

#include <memory>
#include <string>

#include "app/bundles/AssetBundleLoadAssetOperation.h"
#include "app/loader/LoadingInfo.h"

class ABLoadingInfo : public LoadingInfo {
public:
    ABLoadingInfo(std::string bundleName, std::string assetName, AssetType type);

    const std::string& assetBundleName() const { return _bundleName; }

    bool isDone() const override { return request && request->IsDone(); }
    // 0 before the start, 1 once done, the operation's own progress between.
    float progress() const override;
    AssetPtr asset() const override { return request ? request->GetAsset() : nullptr; }
    void StartLoading() override;

    std::shared_ptr<AssetBundles::AssetBundleLoadAssetOperation> request;  // none until started

private:
    std::string _bundleName;
    std::string _assetName;
    AssetType _type;
};
