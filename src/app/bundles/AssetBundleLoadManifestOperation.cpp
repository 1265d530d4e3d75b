// Setting the manifest once its bundle is loaded.
#include "app/bundles/AssetBundleLoadManifestOperation.h"

#include "app/bundles/AssetBundleManager.h"
#include "app/bundles/AssetBundleManifest.h"
#include "foundation/LogEx.h"

namespace AssetBundles {

// Loads the manifest text through the base class, parses it and hands the result to the bundle
// manager. The operation counts as done only after that last step, so whoever waits for it finds
// the manifest set or its failure logged.
AssetBundleLoadManifestOperation::AssetBundleLoadManifestOperation(std::string manifestBundleName)
    : AssetBundleLoadAssetOperationFull(std::move(manifestBundleName), kManifestAssetName, AssetType::Text) {}

bool AssetBundleLoadManifestOperation::Update() {
    AssetBundleLoadAssetOperationFull::Update();
    // The base's return value is not used: updates must go on after its request has started, until
    // the text can be parsed.
    if (!m_Request || !m_Request->isDone()) return m_DownloadingError.empty();
    const TextAsset* text = GetAsset<TextAsset>();
    std::string error =
        text == nullptr ? std::string("the bundle holds no text asset AssetBundleManifest") : "";
    std::shared_ptr<const AssetBundleManifest> manifest =
        text != nullptr ? AssetBundleManifest::Parse(text->text, error) : nullptr;
    settled_ = true;
    if (manifest) {
        AssetBundleManager::SetManifest(std::move(manifest));
    } else {
        LogEx::E(Log::Asset, "the manifest of {0} cannot be used: {1}", m_AssetBundleName, error);
    }
    return false;
}

bool AssetBundleLoadManifestOperation::IsDone() const {
    if (settled_) return true;
    // A finished request alone is not enough, as the manifest is not set yet. The base is asked
    // only when no request exists, which covers a failed bundle.
    return !m_Request && AssetBundleLoadAssetOperationFull::IsDone();
}

}  // namespace AssetBundles
