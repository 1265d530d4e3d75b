// Asset loads from bundles.
#include "app/bundles/AssetBundleLoadAssetOperationFull.h"

#include "app/bundles/AssetBundleManager.h"
#include "foundation/LogEx.h"

namespace AssetBundles {

// Loads one asset in two stages: Update looks for the loaded bundle on each call and, once it is
// there, starts a single asset request; from then on IsDone, Progress and GetAsset follow that
// request. If the bundle failed, the lookup fills the error text, and IsDone reports the end from
// that.
AssetBundleLoadAssetOperationFull::AssetBundleLoadAssetOperationFull(std::string bundleName,
                                                                     std::string assetName, AssetType type)
    : m_AssetBundleName(std::move(bundleName)), m_AssetName(std::move(assetName)), m_Type(type) {}

bool AssetBundleLoadAssetOperationFull::Update() {
    if (m_Request) return false;
    const LoadedAssetBundle* bundle =
        AssetBundleManager::GetLoadedAssetBundle(m_AssetBundleName, m_DownloadingError);
    if (bundle == nullptr) return true;
    // The request gets its own copies and a share in the archive, so it depends neither on this
    // operation nor on the bundle staying loaded.
    std::shared_ptr<const AssetBundle> archive = bundle->m_AssetBundle;
    const std::string assetName = m_AssetName;
    const AssetType type = m_Type;
    m_Request =
        AssetRequest::Start([archive, assetName, type] { return archive->LoadAsset(assetName, type); });
    return false;
}

bool AssetBundleLoadAssetOperationFull::IsDone() const {
    if (m_Request) return m_Request->isDone();
    // No request and no error means that the bundle is still awaited.
    if (m_DownloadingError.empty()) return false;
    if (!errorWritten_) {
        errorWritten_ = true;
        LogEx::E(Log::Asset, LogEx::Text(m_DownloadingError));
    }
    return true;
}

AssetPtr AssetBundleLoadAssetOperationFull::GetAsset() const {
    return m_Request && m_Request->isDone() ? m_Request->asset() : nullptr;
}

}  // namespace AssetBundles
