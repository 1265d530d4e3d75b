// AssetBundles::AssetBundleLoadOperation: waits for one bundle alone. It needs no updates: it is
// done once the bundle (with its dependencies) is loaded, so a bundle that failed never reports
// done; its progress is the bundle's download progress.
#pragma once

#include <string>

#include "app/bundles/AssetBundleOperation.h"

namespace AssetBundles {

class AssetBundleLoadOperation : public AssetBundleOperation {
public:
    explicit AssetBundleLoadOperation(std::string bundleName) : m_AssetBundleName(std::move(bundleName)) {}

    bool Update() override { return false; }
    bool IsDone() const override;
    float Progress() const override;
    const std::string& AssetBundleName() const { return m_AssetBundleName; }

private:
    std::string m_AssetBundleName;
};

}  // namespace AssetBundles
