// Queued loads of bundle assets.
#include "app/loader/ABLoadingInfo.h"

#include "app/bundles/AssetBundleManager.h"

// Hands a queued load to the bundle manager: StartLoading keeps the operation it gets, and
// progress answers from it. The base takes its copy of assetName before the member initialiser
// moves the string away.
ABLoadingInfo::ABLoadingInfo(std::string bundleName, std::string assetName, AssetType type)
    : LoadingInfo(assetName),
      _bundleName(std::move(bundleName)),
      _assetName(std::move(assetName)),
      _type(type) {}

float ABLoadingInfo::progress() const {
    if (!request) return 0.0f;
    // Asked first, so a finished load reads exactly 1 whatever Progress() returns.
    if (request->IsDone()) return 1.0f;
    return request->Progress();
}

void ABLoadingInfo::StartLoading() {
    request = AssetBundles::AssetBundleManager::LoadAssetAsync(_bundleName, _assetName, _type);
}
