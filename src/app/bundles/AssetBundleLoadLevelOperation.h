// AssetBundles::AssetBundleLoadLevelOperation: loads a scene that a bundle names, once the bundle
// is loaded. A bundle's scene is a build index of this build (see AssetBundle.h).
#pragma once

#include <memory>
#include <string>

#include "app/bundles/AssetBundleOperation.h"
#include "engine/core/Scene.h"

namespace AssetBundles {

class AssetBundleLoadLevelOperation : public AssetBundleOperation {
public:
    AssetBundleLoadLevelOperation(std::string bundleName, std::string levelName, bool isAdditive);

    bool Update() override;
    // Done once the scene is loaded; before that, done when the bundle failed or names no such
    // scene (the error is written once, as an error line).
    bool IsDone() const override;
    float Progress() const override { return m_Request ? m_Request->Progress() : 0.0f; }
    const std::string& Error() const { return m_DownloadingError; }

private:
    std::string m_AssetBundleName;
    std::string m_LevelName;
    bool m_IsAdditive;
    std::string m_DownloadingError;
    std::shared_ptr<engine::SceneLoad> m_Request;
    mutable bool errorWritten_ = false;
};

}  // namespace AssetBundles
