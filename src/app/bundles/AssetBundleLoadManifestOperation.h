// AssetBundles::AssetBundleLoadManifestOperation: loads the asset "AssetBundleManifest" from the
// manifest bundle and makes it the manager's manifest.
#pragma once

#include <string>

#include "app/bundles/AssetBundleLoadAssetOperationFull.h"

namespace AssetBundles {

class AssetBundleLoadManifestOperation : public AssetBundleLoadAssetOperationFull {
public:
    static constexpr const char* kManifestAssetName = "AssetBundleManifest";

    explicit AssetBundleLoadManifestOperation(std::string manifestBundleName);

    // Keeps updating until the manifest asset is loaded, then sets it (a manifest that cannot be
    // read is logged and not set).
    bool Update() override;
    // Done once the manifest is set (or found unusable), so a waiter finds it set; done at once
    // when its bundle failed.
    bool IsDone() const override;

private:
    bool settled_ = false;
};

}  // namespace AssetBundles
