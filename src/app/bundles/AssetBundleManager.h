// AssetBundles::AssetBundleManager: loads asset bundles from a base address, as one manifest bundle
// describes them (content hashes, dependencies, variants), keeps them loaded with reference counts
// and loads single assets or scenes from them.
//
// Its state belongs to the running runtime. Its component, on the object "AssetBundleManager" that
// Initialize makes and keeps across scene loads, drives every download and operation once per
// frame. Every bundle but the manifest is checked against the manifest's SHA-256 hash before it is
// read; one that fails is discarded, its cached copy deleted, and the failure recorded and logged.
// A recorded failure stays for the rest of the run: that bundle is never started again.
//
// The simulation mode, for working on content before bundles are built, downloads nothing: an
// asset of bundle B named "N.ext" is the built-in resource "AssetBundles/B/N" (a registered
// template first, else a text). The log mode decides whether the manager's information lines are
// written (at information level, so only while the game's log is on); errors always are.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/bundles/AssetBundle.h"
#include "app/bundles/AssetBundleLoadAssetOperation.h"
#include "app/bundles/AssetBundleLoadOperation.h"
#include "app/bundles/AssetBundleManifest.h"
#include "app/loader/Asset.h"
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace AssetBundles {

class BundleDownload;

struct LoadedAssetBundle {
    std::shared_ptr<const AssetBundle> m_AssetBundle;
    int32_t m_ReferencedCount = 1;
};

class AssetBundleManager : public engine::Component {
public:
    enum class LogMode { All = 0, JustErrors = 1 };

    static constexpr const char* kObjectName = "AssetBundleManager";
    // The rank of a variant that is not among the active ones.
    static constexpr int32_t kUnmatchedVariantRank = 2147483646;
    // The weight of a bundle whose version is cached already.
    static constexpr float kCachedWeight = 0.005f;

    struct LoadingInfo {
        std::string bundleName;
        float progressWeight = 0;
        bool isCached = false;
    };
    // Loads bundles one after another, reporting one progress value over all of them, each bundle
    // counted by its weight.
    class BundleLoader {
    public:
        void Add(const std::string& bundleName, float weight);
        // Runs on the manager object: per bundle, (done weight + its progress x its weight) / the
        // total, every frame until it is loaded. A bundle that fails is passed over.
        engine::Routine StartLoading(std::function<void(float)> onProgress);

        std::vector<LoadingInfo> infoL;
        float totalWeight = 0;
    };

    // The manager component; null until Initialize made it.
    static AssetBundleManager* In();
    // True once the manifest is set.
    static bool isInitialized();

    static const std::string& BaseDownloadingURL();
    static void SetBaseDownloadingURL(std::string url);
    // Preferred variant names, best first.
    static const std::vector<std::string>& ActiveVariants();
    static void SetActiveVariants(std::vector<std::string> variants);
    static std::shared_ptr<const AssetBundleManifest> Manifest();
    static void SetManifest(std::shared_ptr<const AssetBundleManifest> manifest);

    static LogMode logMode();
    static void SetLogMode(LogMode mode);
    // Off at the start of a run.
    static bool SimulateAssetBundleInEditor();
    static void SetSimulateAssetBundleInEditor(bool simulate);
    // The built-in resource that stands for a bundle's asset in the simulation mode.
    static std::string SimulatedResourcePath(const std::string& assetBundleName,
                                             const std::string& assetName);
    // The manager's log helpers: they write nothing, in either log mode.
    static void LogI(const std::string& text);
    static void LogE(const std::string& text);

    // "file://" + the asset root: the app's built-in data folder.
    static std::string GetStreamingAssetsPath();
    static void SetSourceAssetBundleDirectory(const std::string& relativePath);
    // The base address becomes absolutePath + the platform name + "/".
    static void SetSourceAssetBundleURL(const std::string& absolutePath);
    // The address in the text resource "AssetBundleServerURL", for a developer's own server.
    static void SetDevelopmentAssetBundleServer();

    // Loads the manifest bundle named after the platform; null (logged) when it has no name. In
    // the simulation mode only the manager object is made, and there is no operation to wait for.
    static std::shared_ptr<AssetBundleLoadAssetOperation> Initialize();
    static std::shared_ptr<AssetBundleLoadAssetOperation> Initialize(
        const std::string& manifestAssetBundleName);

    // Starts a bundle and, when its download is new, its dependencies. Ordinary bundles wait for
    // the manifest: nothing happens before it is set. Nothing in the simulation mode.
    static void LoadAssetBundle(const std::string& assetBundleName, bool isLoadingManifest = false);
    static std::shared_ptr<AssetBundleLoadOperation> LoadAssetBundleForCache(
        const std::string& assetBundleName, bool loadDependencies);
    // From a loaded bundle at once; null when it is not loaded. The simulation mode takes the
    // built-in resource, and so does LoadAssetAsync (an operation done at once).
    static AssetPtr LoadAsset(const std::string& assetBundleName, const std::string& assetName,
                              AssetType type);
    static std::shared_ptr<AssetBundleLoadAssetOperation> LoadAssetAsync(const std::string& assetBundleName,
                                                                         const std::string& assetName,
                                                                         AssetType type);
    static std::shared_ptr<AssetBundleOperation> LoadLevelAsync(const std::string& assetBundleName,
                                                                const std::string& levelName,
                                                                bool isAdditive);

    // The loaded bundle; null when it failed (the error given back, also the error of a failed
    // dependency), when it is not loaded, or while a dependency is not loaded.
    static const LoadedAssetBundle* GetLoadedAssetBundle(const std::string& assetBundleName,
                                                         std::string& error);
    // 1 when loaded, the download's progress while downloading, else 0.
    static float GetProgressDownloading(const std::string& assetBundleName);
    // Whether the cache holds the manifest's version of the bundle.
    static bool IsBundleCached(const std::string& assetBundleName);
    // Releases the bundle, then each of its dependencies once.
    static void UnloadAssetBundle(const std::string& assetBundleName);
    // The bundle of the best active variant for the name's base (see the algorithm in the source).
    static std::string RemapVariantName(const std::string& assetBundleName);
    // The asset names of a loaded bundle (empty when it is not loaded).
    static std::vector<std::string> ShowListInAB(const std::string& assetBundleName);

    // --- for checks and tools ---
    static bool IsDownloading(const std::string& assetBundleName);
    // The recorded failure of a bundle, empty when there is none.
    static std::string DownloadingError(const std::string& assetBundleName);
    static size_t InProgressOperationCount();

    void OnUpdate() override;

private:
    static AssetBundleManager* MakeObject();
    // The simulation mode's asset; null, with an error line, when the resources hold none.
    static AssetPtr LoadSimulated(const std::string& assetBundleName, const std::string& assetName,
                                  AssetType type);
    static bool LoadAssetBundleInternal(const std::string& assetBundleName,
                                        bool isLoadingAssetBundleManifest);
    static void LoadDependencies(const std::string& assetBundleName);
    static void UnloadDependencies(const std::string& assetBundleName);
    static void UnloadAssetBundleInternal(const std::string& assetBundleName);
    static void Complete(const std::string& assetBundleName, const BundleDownload& download);
    // Failed, a dependency failed, or neither loaded nor on its way: waiting on it would never end.
    static bool CannotLoad(const std::string& assetBundleName);
    static engine::Routine LoadBundles(std::vector<LoadingInfo> infos, float totalWeight,
                                       std::function<void(float)> onProgress);
};

}  // namespace AssetBundles
