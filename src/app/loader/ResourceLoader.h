// ResourceLoader: the serial queue of asynchronous asset loads (built-in resources and bundle
// assets), advanced once per frame, and the web text requests (HTTP GET of a text answer).
//
// At most one load runs at a time and loads start in the order they were asked for; asking again
// for a load that is queued or running gives the same handle. A bundle load at the head of the
// queue waits, and everything behind it waits too, until the bundles have been initialised.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "app/loader/ILoadingInfo.h"
#include "app/loader/LoadingInfo.h"
#include "engine/base/Dictionary.h"
#include "engine/core/Object.h"
#include "foundation/ILoggable.h"
#include "foundation/SingletonMonoN.h"

class ResourceLoader : public SingletonMonoN<ResourceLoader>, public ILoggable {
public:
    using ResultCallback = std::function<void(const std::string& text)>;
    using ErrorCallback = std::function<void(const std::string& error)>;
    // Where resources are read from: a resource path to its asset, null when there is none.
    using ResourceSource = std::function<AssetPtr(const std::string& path)>;

    static constexpr double kDefaultWebTimeout = 20.0;  // real seconds

    // --- the load queue ---

    // The handle queued or running under the path, else a new queued resource load. Null once the
    // application is quitting (no loader is made any more).
    static LoadingInfoPtr LoadAsync(const std::string& resName);
    // The same for an asset of a bundle, keyed by the bundle name followed by the asset name.
    static LoadingInfoPtr LoadABAsync(const std::string& bundleName, const std::string& assetName,
                                      AssetType type = AssetType::Any);
    // Bundle loads wait until the bundle manager has loaded the manifest from this address.
    static void InitAssetBundle(const std::string& url);
    // Drops the running load and every queued one without finishing them; handles kept by callers
    // stay readable.
    static void StopAndClearQ();
    bool isAssetBundleReady() const { return isAssetBundleReady_; }
    // Loads queued or running.
    size_t PendingCount() const { return _loadings.Count(); }

    // --- synchronous helpers ---

    // The resource when it is a T (engine::Object for a template, TextAsset); null, with the line
    // "[Resource] Loading failed! - <name>", otherwise.
    template <class T>
    static std::shared_ptr<T> Load(const std::string& name);
    // A new instance of the template at the path; T is engine::Object or a component on its root.
    template <class T>
    static T* LaunchPrefab(const std::string& resPath);
    // A template from a loaded bundle: the asset name + ".prefab"; null when it is no template.
    static engine::Object* LoadAB(const std::string& bundleName, const std::string& name);
    // Binds the materials of every renderer in the object and its children to this build's shaders
    // of the same names (an object from a bundle brings copies of its own).
    static void ReassignShader(engine::Object* object);

    // What a resource path names: a registered template first, else a text asset; null for neither.
    static AssetPtr LoadResource(const std::string& path);
    // Tests count and script resource reads; an empty source goes back to the built-in resources.
    static void SetResourceSource(ResourceSource source);

    // --- web text ---

    // GET of an https address (plain http only to this machine's loopback, for local test
    // servers): onResult gets the body, onError the error text of a network error, an HTTP error
    // status, a refused address or a time-out. Either runs on a later frame, never both.
    void RequestWebStr(const std::string& url, ResultCallback onResult, ErrorCallback onError);
    // Real seconds a web request may take before it is given up; applies to requests sent later.
    void SetWebTimeout(double seconds);
    double WebTimeout() const { return webTimeout_; }

    std::string LogPrefix() const override { return "[Resource]"; }

    void OnAwake() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    static LoadingInfoPtr Enqueue(const std::string& key, std::shared_ptr<LoadingInfo> info);
    static void LogLoadFailed(const std::string& name);
    engine::Routine InitAssetBundleCR();
    engine::Routine WaitWebStr(std::string url, ResultCallback onResult, ErrorCallback onError);

    std::deque<std::shared_ptr<LoadingInfo>> _loadQ;
    engine::Dictionary<std::string, std::shared_ptr<LoadingInfo>> _loadings;
    std::shared_ptr<LoadingInfo> curLoadingInfo;
    bool isAssetBundleReady_ = false;
    double webTimeout_ = kDefaultWebTimeout;
};

template <class T>
std::shared_ptr<T> ResourceLoader::Load(const std::string& name) {
    const AssetPtr asset = LoadResource(name);
    T* typed = asset ? asset->As<T>() : nullptr;
    if (typed == nullptr) {
        LogLoadFailed(name);
        return nullptr;
    }
    // Shares the asset's ownership, so a text stays alive as long as the caller keeps it.
    return std::shared_ptr<T>(std::const_pointer_cast<Asset>(asset), typed);
}

template <class T>
T* ResourceLoader::LaunchPrefab(const std::string& resPath) {
    const std::shared_ptr<engine::Object> prefab = Load<engine::Object>(resPath);
    if (!prefab) return nullptr;
    engine::Object* instance = engine::Object::Instantiate(*prefab);
    if constexpr (std::is_same_v<T, engine::Object>) {
        return instance;
    } else {
        return instance->GetComponent<T>();
    }
}
