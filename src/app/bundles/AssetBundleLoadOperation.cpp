// Waiting for a bundle alone.
#include "app/bundles/AssetBundleLoadOperation.h"

#include "app/bundles/AssetBundleManager.h"

namespace AssetBundles {

// Polls the manager by name and drops the error text, so a failed bundle looks the same here as
// one still loading.
bool AssetBundleLoadOperation::IsDone() const {
    std::string error;
    return AssetBundleManager::GetLoadedAssetBundle(m_AssetBundleName, error) != nullptr;
}

float AssetBundleLoadOperation::Progress() const {
    return AssetBundleManager::GetProgressDownloading(m_AssetBundleName);
}

}  // namespace AssetBundles
