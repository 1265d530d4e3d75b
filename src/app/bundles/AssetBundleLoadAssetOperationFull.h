// AssetBundles::AssetBundleLoadAssetOperationFull: loads one asset from a bundle once the bundle
// and its dependencies are loaded. A bundle that failed ends the operation as done, with no asset.
#pragma once

#include <memory>
#include <string>

#include "app/bundles/AssetBundleLoadAssetOperation.h"
#include "app/loader/AssetRequest.h"

namespace AssetBundles {

class AssetBundleLoadAssetOperationFull : public AssetBundleLoadAssetOperation {
public:
    AssetBundleLoadAssetOperationFull(std::string bundleName, std::string assetName, AssetType type);

    bool Update() override;
    // Done once the asset request is; before that, done when the bundle failed (the error is
    // written once, as an error line).
    bool IsDone() const override;
    float Progress() const override { return m_Request ? m_Request->progress() : 0.0f; }
    AssetPtr GetAsset() const override;
    using AssetBundleLoadAssetOperation::GetAsset;
    const std::string& Error() const { return m_DownloadingError; }

protected:
    std::string m_AssetBundleName;
    std::string m_AssetName;
    AssetType m_Type;
    std::string m_DownloadingError;
    std::shared_ptr<AssetRequest> m_Request;
    mutable bool errorWritten_ = false;
};

}  // namespace AssetBundles
