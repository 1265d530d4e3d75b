// The load queue, its synchronous helpers and the web text requests.
#include "app/loader/ResourceLoader.h"

#include <cstdio>

#include "app/bundles/AssetBundleManager.h"
#include "app/loader/ABLoadingInfo.h"
#include "app/loader/ResLoadingInfo.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/io/Http.h"
#include "engine/io/Resources.h"
#include "engine/render/ShaderBinding.h"
#include "foundation/LogEx.h"
#include "foundation/RunState.h"
#include "foundation/TimeQuery.h"

namespace {

// Runs asset loads one at a time and sends web text requests. LoadAsync and LoadABAsync enter a
// handle in _loadings, where it is found again by key, and in _loadQ, which gives the starting
// order. OnUpdate moves the head into curLoadingInfo, updates it once a frame and removes its key
// when it has finished. Web requests bypass that queue, each in a routine of its own. The resource
// source is kept outside the loader object, so LoadResource needs no instance to read it.
ResourceLoader::ResourceSource& StoredSource() {
    struct Slot {
        ResourceLoader::ResourceSource value;
    };
    return RunState<Slot>().value;
}

// A registered template wins over a text at the same path. A text asset is named after the last
// path segment: "Data/Texts/en" gives "en", and a path without a slash is used whole.
AssetPtr BuiltInResource(const std::string& path) {
    engine::Templates& templates = engine::Templates::Get();
    if (templates.Has(path)) return Asset::OfTemplate(templates.Load(path));
    // A missing path is a quiet none, like any other miss.
    engine::ResourceResult<std::string> text = engine::Resources::LoadText(path);
    if (!text) return nullptr;
    const size_t slash = path.find_last_of('/');
    return Asset::OfText(slash == std::string::npos ? path : path.substr(slash + 1), std::move(*text));
}

// What the routine of one web request shares with the client's answer.
struct WebWait {
    bool done = false;
    engine::HttpResult result;
};

// Gives the request back to the client when the routine ends in any way (finished, stopped,
// thrown): a request still pending then is cancelled, so its answer never arrives.
class PendingRequest {
public:
    PendingRequest(engine::Http* http, engine::HttpRequestId id) : http_(http), id_(id) {}
    ~PendingRequest() {
        // A client destroyed meanwhile is no longer the current one, and is left alone.
        if (id_ != 0 && engine::Http::Current() == http_) http_->Cancel(id_);
    }
    // Not copyable, since each copy would cancel the same request in its destructor.
    PendingRequest(const PendingRequest&) = delete;
    PendingRequest& operator=(const PendingRequest&) = delete;
    // For a request that has been answered: id 0 makes the destructor do nothing.
    void Release() { id_ = 0; }

private:
    engine::Http* http_;
    engine::HttpRequestId id_;
};

// Three decimals, so 20.0 gives "20.000"; snprintf cuts anything longer than the buffer.
std::string SecondsText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", seconds);
    return text;
}

}  // namespace

// --- the load queue ---

LoadingInfoPtr ResourceLoader::Enqueue(const std::string& key, std::shared_ptr<LoadingInfo> info) {
    ResourceLoader* loader = In();
    if (loader == nullptr) return nullptr;
    // The public callers have looked already, to spare building a handle; this second look keeps
    // one entry per key whoever calls.
    if (std::shared_ptr<LoadingInfo>* queued = loader->_loadings.Find(key)) return *queued;
    loader->_loadings.Add(key, info);
    loader->_loadQ.push_back(info);
    return info;
}

LoadingInfoPtr ResourceLoader::LoadAsync(const std::string& resName) {
    if (ResourceLoader* loader = In()) {
        if (std::shared_ptr<LoadingInfo>* queued = loader->_loadings.Find(resName)) return *queued;
    }
    return Enqueue(resName, std::make_shared<ResLoadingInfo>(resName));
}

LoadingInfoPtr ResourceLoader::LoadABAsync(const std::string& bundleName, const std::string& assetName,
                                           AssetType type) {
    const std::string key = bundleName + assetName;
    if (ResourceLoader* loader = In()) {
        if (std::shared_ptr<LoadingInfo>* queued = loader->_loadings.Find(key)) return *queued;
    }
    return Enqueue(key, std::make_shared<ABLoadingInfo>(bundleName, assetName, type));
}

void ResourceLoader::InitAssetBundle(const std::string& url) {
    ResourceLoader* loader = In();
    if (loader == nullptr) return;
    // Cleared before the routine starts, because the routine sets it to true at its end. A
    // repeated call therefore holds back bundle loads that have not started yet.
    loader->isAssetBundleReady_ = false;
    AssetBundles::AssetBundleManager::SetSourceAssetBundleURL(url);
    loader->StartRoutine(loader->InitAssetBundleCR());
}

engine::Routine ResourceLoader::InitAssetBundleCR() {
    const double started = engine::Time::RealSinceStartup();
    std::shared_ptr<AssetBundles::AssetBundleLoadAssetOperation> operation =
        AssetBundles::AssetBundleManager::Initialize();
    // Without an operation there is nothing to wait for, and the bundles count as ready at once.
    if (operation) {
        AssetBundles::AssetBundleOperation& waitOn = *operation;
        co_await waitOn;
    }
    LogEx::L(Log::to, "[AB] AssetBundleManager.Initialize() completed - elapsed " +
                          SecondsText(engine::Time::RealSinceStartup() - started));
    isAssetBundleReady_ = true;
}

void ResourceLoader::StopAndClearQ() {
    ResourceLoader* loader = In();
    if (loader == nullptr) return;
    if (loader->curLoadingInfo) {
        loader->curLoadingInfo->StopLoading();
        loader->curLoadingInfo = nullptr;
    }
    // Emptied together: a key left in _loadings would make later calls return a handle that the
    // queue no longer starts.
    loader->_loadQ.clear();
    loader->_loadings.Clear();
}

void ResourceLoader::OnUpdate() {
    if (!curLoadingInfo && !_loadQ.empty()) {
        const std::shared_ptr<LoadingInfo>& head = _loadQ.front();
        // The cast picks out bundle loads. With resource A, bundle asset B and resource C queued
        // and the bundles not ready, A runs, then B stays at the head and C waits behind it.
        if (isAssetBundleReady_ || dynamic_cast<ABLoadingInfo*>(head.get()) == nullptr) {
            // Copied before pop_front, which destroys the element that head refers to.
            curLoadingInfo = head;
            _loadQ.pop_front();
            curLoadingInfo->StartLoading();
            // The first update comes with the next frame's step.
            return;
        }
    }
    if (!curLoadingInfo) return;
    // Held while it runs: its callbacks may clear the queue.
    const std::shared_ptr<LoadingInfo> running = curLoadingInfo;
    if (!running->Update()) return;
    if (curLoadingInfo != running) return;  // cleared or replaced by a callback
    // Searched by handle because a load does not know its key: for a bundle load that is bundle
    // name plus asset name, while name() gives the asset name alone.
    for (const auto& [loadKey, info] : _loadings) {
        if (info == running) {
            const std::string key = loadKey;  // a copy: Remove changes the table
            _loadings.Remove(key);
            break;
        }
    }
    // Releases what the callbacks hold even if a caller keeps the finished handle.
    running->StopLoading();
    // The next load starts with the next update: a load finishing on frame 10 lets its follower
    // start on frame 11 and get its first update on frame 12.
    curLoadingInfo = nullptr;
}

// --- synchronous helpers ---

void ResourceLoader::LogLoadFailed(const std::string& name) {
    if (ResourceLoader* loader = In()) {
        LogEx::E(*loader, LogEx::Text("Loading failed! - " + name));
    } else {
        LogEx::E(Log::to, LogEx::Text("[Resource] Loading failed! - " + name));
    }
}

// The name is given without its extension: "Hero" is requested as "Hero.prefab".
engine::Object* ResourceLoader::LoadAB(const std::string& bundleName, const std::string& name) {
    const AssetPtr asset =
        AssetBundles::AssetBundleManager::LoadAsset(bundleName, name + ".prefab", AssetType::Template);
    return asset ? asset->As<engine::Object>() : nullptr;
}

void ResourceLoader::ReassignShader(engine::Object* object) {
    engine::ShaderBinding::RebindAll(object);
}

// Synchronous Load and queued ResLoadingInfo loads both read through here, so a source that has
// been set serves both, and replaces templates as well as texts.
AssetPtr ResourceLoader::LoadResource(const std::string& path) {
    const ResourceSource& source = StoredSource();
    return source ? source(path) : BuiltInResource(path);
}

void ResourceLoader::SetResourceSource(ResourceSource source) {
    StoredSource() = std::move(source);
}

// --- web text ---

void ResourceLoader::RequestWebStr(const std::string& url, ResultCallback onResult, ErrorCallback onError) {
    StartRoutine(WaitWebStr(url, std::move(onResult), std::move(onError)));
}

void ResourceLoader::SetWebTimeout(double seconds) {
    // Negated rather than written as seconds <= 0.0, so that NaN is refused too: any ordered
    // comparison with NaN is false.
    if (!(seconds > 0.0)) {
        LogEx::E(*this, "a web time-out must be above 0 seconds; {0} is refused", seconds);
        return;
    }
    webTimeout_ = seconds;
}

// The parameters are taken by value so that the coroutine frame owns them across its waits.
// Refusal, time-out and answer are separate ways out, each with at most one callback.
engine::Routine ResourceLoader::WaitWebStr(std::string url, ResultCallback onResult, ErrorCallback onError) {
    engine::Http* http = engine::Http::Current();
    std::string refusal;
    if (!TimeQuery::IsAllowedAddress(url))
        refusal = "only https addresses are requested";
    else if (http == nullptr)
        refusal = "no HTTP client";
    if (!refusal.empty()) {
        // Addresses may carry keys in their paths: only the origin is ever logged.
        LogEx::E(*this, "web request to {0} refused: {1}", engine::Http::Origin(url), refusal);
        // Puts the refusal off by a frame, so the caller does not get onError from inside its own
        // RequestWebStr call.
        const engine::wait::NextFrame later;
        co_await later;
        if (onError) onError(refusal);
        co_return;
    }

    // Shared by the client's callback and the wait's predicate, so the state lasts as long as
    // either still holds it.
    auto wait = std::make_shared<WebWait>();
    const engine::HttpRequestId id = http->Get(url, this, [wait](const engine::HttpResult& result) {
        wait->result = result;
        wait->done = true;
    });
    // Created as soon as the id is known, so that stopping the routine during the wait below also
    // cancels the request.
    PendingRequest pending(http, id);
    // Fixed when the request is sent: at 100.0 s with the default of 20.0 it falls at 120.0, and a
    // later SetWebTimeout does not move it.
    const double deadline = engine::Time::RealSinceStartup() + webTimeout_;
    const engine::wait::Until finished(
        [wait, deadline] { return wait->done || engine::Time::RealSinceStartup() >= deadline; });
    co_await finished;

    // Tests the answer and not the clock, so one that is there when the routine resumes counts
    // even if the deadline has passed too.
    if (!wait->done) {
        // The guard cancels it when the routine ends, before the callback runs.
        const std::string error = "timed out after " + SecondsText(webTimeout_) + " s";
        LogEx::W(*this, "web request to {0} {1}", engine::Http::Origin(url), error);
        if (onError) onError(error);
        co_return;
    }
    pending.Release();
    const engine::HttpResult result = std::move(wait->result);
    if (!result.ok) {
        if (onError) onError(result.error);
    } else if (onResult) {
        onResult(result.body);
    }
}

// The clock service's queries go through this loader's web requests while it lives.
void ResourceLoader::OnAwake() {
    // The lambda captures no loader and looks it up at each query. HasInstance() is asked first,
    // so In() is not called when there is none, and the query ends in onError instead.
    TimeQuery::SetWebRequest([](const std::string& url, std::function<void(const std::string&)> onResult,
                                std::function<void(const std::string&)> onError) {
        if (ResourceLoader* loader = ResourceLoader::HasInstance() ? ResourceLoader::In() : nullptr) {
            loader->RequestWebStr(url, std::move(onResult), std::move(onError));
        } else if (onError) {
            onError("the loader is gone");
        }
    });
}

void ResourceLoader::OnDestroy() {
    TimeQuery::SetWebRequest(nullptr);
}
