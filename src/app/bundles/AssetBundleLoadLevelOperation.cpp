// Scene loads named by bundles.
#include "app/bundles/AssetBundleLoadLevelOperation.h"

#include <optional>
#include "app/bundles/AssetBundleManager.h"

#include "foundation/LogEx.h"

namespace AssetBundles {

// Waits for a bundle, looks the scene up in it and starts loading that scene by its build index.
// Update makes one attempt and leaves either a request or an error text; IsDone reads whichever is
// there and logs the error on the first call that finds it.
AssetBundleLoadLevelOperation::AssetBundleLoadLevelOperation(std::string bundleName, std::string levelName,
                                                             bool isAdditive)
    : m_AssetBundleName(std::move(bundleName)), m_LevelName(std::move(levelName)), m_IsAdditive(isAdditive) {}

bool AssetBundleLoadLevelOperation::Update() {
    if (m_Request) return false;
    const LoadedAssetBundle* bundle =
        AssetBundleManager::GetLoadedAssetBundle(m_AssetBundleName, m_DownloadingError);
    // Returns true while the bundle is still awaited, and false once the lookup has reported an
    // error.
    if (bundle == nullptr) return m_DownloadingError.empty();
    // With "Lobby": 2 in the bundle, the level name Lobby starts a load of build index 2, while a
    // name it lacks ends with an error.
    const std::optional<int> buildIndex = bundle->m_AssetBundle->SceneBuildIndex(m_LevelName);
    if (!buildIndex) {
        m_DownloadingError = "There is no scene with name \"" + m_LevelName + "\" in " + m_AssetBundleName;
    } else if (m_IsAdditive) {
        // Scenes replace one another here: one active scene and the objects kept across loads.
        m_DownloadingError = "Scene " + m_LevelName + " cannot be added to the loaded one";
    } else {
        m_Request = engine::SceneManager::Get().LoadAsync(*buildIndex);
    }
    return false;
}

bool AssetBundleLoadLevelOperation::IsDone() const {
    if (m_Request) return m_Request->IsDone();
    if (m_DownloadingError.empty()) return false;
    if (!errorWritten_) {
        errorWritten_ = true;
        LogEx::E(Log::Asset, LogEx::Text(m_DownloadingError));
    }
    return true;
}

}  // namespace AssetBundles
