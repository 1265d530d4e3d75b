// The bundle manager: its run-wide state, downloads, reference counts, variants and operations.
#include "app/bundles/AssetBundleManager.h"

#include <algorithm>
#include <limits>

#include "app/bundles/AssetBundleLoadAssetOperationFull.h"
#include "app/bundles/AssetBundleLoadAssetOperationSimulation.h"
#include "app/bundles/AssetBundleLoadLevelOperation.h"
#include "app/bundles/AssetBundleLoadManifestOperation.h"
#include "app/bundles/BundleCache.h"
#include "app/bundles/BundleDownload.h"
#include "app/bundles/Utility.h"
#include "app/loader/ResourceLoader.h"
#include "engine/base/Dictionary.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/io/Resources.h"
#include "foundation/LogEx.h"

namespace AssetBundles {
namespace {

// Everything the manager keeps, for as long as the runtime lives.
struct ManagerState {
    explicit ManagerState(engine::Runtime& /*runtime*/) {}

    engine::Ref<AssetBundleManager> in;
    // Joined directly to a bundle name to form an address, with no separator added, so the value
    // has to end with one itself.
    std::string baseDownloadingUrl;
    std::vector<std::string> activeVariants;
    std::shared_ptr<const AssetBundleManifest> manifest;
    // A bundle's name moves between three tables: it enters downloads when its fetch starts, and
    // once the fetch ends OnUpdate takes it out and Complete enters it in loaded or in errors. The
    // lookups in this file rely on those moves to tell pending, ready and failed apart.
    engine::Dictionary<std::string, LoadedAssetBundle> loaded;
    engine::Dictionary<std::string, std::shared_ptr<BundleDownload>> downloads;
    engine::Dictionary<std::string, std::string> errors;
    std::vector<std::shared_ptr<AssetBundleOperation>> operations;
    // Keyed by bundle name, with the dependency names already remapped to their variants. A bundle
    // without an entry is treated as having nothing to wait for, which is the case for the
    // manifest bundle and for bundles loaded without dependencies.
    engine::Dictionary<std::string, std::vector<std::string>> dependencies;
    AssetBundleManager::LogMode logMode = AssetBundleManager::LogMode::All;
    bool simulate = false;
};

// The static methods share this one object, looked up through the current runtime on each call, so
// a new runtime does not inherit bundles or errors from the one before.
ManagerState& State() {
    return engine::Runtime::Current().Service<ManagerState>();
}

// Overwrites an earlier text for the same name, so a bundle has at most one recorded error, the
// latest.
void Record(const std::string& name, std::string error) {
    ManagerState& state = State();
    if (std::string* recorded = state.errors.Find(name)) {
        *recorded = std::move(error);
    } else {
        state.errors.Add(name, std::move(error));
    }
}

std::string Trimmed(const std::string& text) {
    const size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return {};
    // Both ends are inclusive, hence the + 1: for "  ab \n" begin is 2 and the last kept character
    // is at 3, giving a length of 2. The early return above covers text that is blank throughout,
    // where there is no first character to start from.
    return text.substr(begin, text.find_last_not_of(" \t\r\n") - begin + 1);
}

constexpr const char* kInitializeFirst =
    "Please initialize AssetBundleManifest by calling AssetBundleManager.Initialize()";

}  // namespace

// --- state ---

AssetBundleManager* AssetBundleManager::In() {
    return State().in.Get();
}

bool AssetBundleManager::isInitialized() {
    return State().manifest != nullptr;
}

const std::string& AssetBundleManager::BaseDownloadingURL() {
    return State().baseDownloadingUrl;
}

void AssetBundleManager::SetBaseDownloadingURL(std::string url) {
    State().baseDownloadingUrl = std::move(url);
}

const std::vector<std::string>& AssetBundleManager::ActiveVariants() {
    return State().activeVariants;
}

void AssetBundleManager::SetActiveVariants(std::vector<std::string> variants) {
    State().activeVariants = std::move(variants);
}

// Hands out shared ownership, so a caller's manifest stays valid even if SetManifest replaces it
// meanwhile.
std::shared_ptr<const AssetBundleManifest> AssetBundleManager::Manifest() {
    return State().manifest;
}

void AssetBundleManager::SetManifest(std::shared_ptr<const AssetBundleManifest> manifest) {
    State().manifest = std::move(manifest);
}

// --- modes and log lines ---

AssetBundleManager::LogMode AssetBundleManager::logMode() {
    return State().logMode;
}

void AssetBundleManager::SetLogMode(LogMode mode) {
    State().logMode = mode;
}

bool AssetBundleManager::SimulateAssetBundleInEditor() {
    return State().simulate;
}

void AssetBundleManager::SetSimulateAssetBundleInEditor(bool simulate) {
    State().simulate = simulate;
}

// The manager's own information and error texts are kept in the code but never shown, whatever the
// log mode; the faults a caller must know of go to the game's log directly.
void AssetBundleManager::LogI(const std::string& /*text*/) {}

void AssetBundleManager::LogE(const std::string& /*text*/) {}

std::string AssetBundleManager::SimulatedResourcePath(const std::string& assetBundleName,
                                                      const std::string& assetName) {
    const size_t slash = assetName.find_last_of('/');
    const size_t dot = assetName.find_last_of('.');
    // A dot counts as the start of an extension only after the last slash and not at position 0.
    // "ui/icon.png" becomes "ui/icon", while "v1.2/icon" keeps its full name because its dot (2)
    // lies before the slash (4), and ".png" is kept whole.
    const bool hasExtension =
        dot != std::string::npos && (slash == std::string::npos || dot > slash) && dot > 0;
    return "AssetBundles/" + assetBundleName + "/" + (hasExtension ? assetName.substr(0, dot) : assetName);
}

AssetPtr AssetBundleManager::LoadSimulated(const std::string& assetBundleName, const std::string& assetName,
                                           AssetType type) {
    // The names come from the caller, not from a download, but they still make a resource path:
    // only plain bundle and asset names are looked up.
    if (!AssetBundleManifest::IsValidBundleName(assetBundleName) || assetName.empty() ||
        assetName.find("..") != std::string::npos || assetName.front() == '/' ||
        assetName.find('\\') != std::string::npos) {
        LogEx::E(Log::Asset, LogEx::Text("the simulated bundle asset " + assetBundleName.substr(0, 128) + ":" +
                                         assetName.substr(0, 128) + " has no usable name"));
        return nullptr;
    }
    // An asset of the wrong type is treated like a missing one, so a caller that gets a non-null
    // result can rely on the requested type.
    const AssetPtr asset = ResourceLoader::LoadResource(SimulatedResourcePath(assetBundleName, assetName));
    if (!asset || !asset->Is(type)) {
        LogEx::E(Log::Asset,
                 LogEx::Text("There is no asset with name \"" + assetName + "\" in " + assetBundleName));
        return nullptr;
    }
    return asset;
}

// --- source addresses ---

std::string AssetBundleManager::GetStreamingAssetsPath() {
    return "file://" + engine::Resources::Root().generic_string();
}

void AssetBundleManager::SetSourceAssetBundleDirectory(const std::string& relativePath) {
    SetBaseDownloadingURL(GetStreamingAssetsPath() + relativePath);
}

void AssetBundleManager::SetSourceAssetBundleURL(const std::string& absolutePath) {
    // With a platform named "P", "root/" becomes "root/P/". The closing slash is needed because
    // bundle names are appended as they are. A platform without a name contributes an empty string
    // instead of stopping the call.
    SetBaseDownloadingURL(absolutePath + Utility::GetPlatformName().value_or("") + "/");
}

void AssetBundleManager::SetDevelopmentAssetBundleServer() {
    const engine::ResourceResult<std::string> text = engine::Resources::LoadText("AssetBundleServerURL");
    const std::string url = text ? Trimmed(*text) : std::string();
    // A missing resource and a blank one both end here, and the base address set earlier stays in
    // force.
    if (url.empty()) {
        LogEx::E(Log::Asset, "Development Server URL could not be found.");
        return;
    }
    SetSourceAssetBundleURL(url);
}

// --- starting bundles ---

AssetBundleManager* AssetBundleManager::MakeObject() {
    ManagerState& state = State();
    // Reusing the live component keeps repeated calls from adding a second one, which would run
    // OnUpdate twice per frame on the same shared state.
    if (AssetBundleManager* live = state.in.Get()) return live;
    engine::Object* object = engine::Object::Create(kObjectName);
    engine::Object::KeepAcrossLoads(object);
    state.in = object->AddComponent<AssetBundleManager>();
    return state.in.Get();
}

std::shared_ptr<AssetBundleLoadAssetOperation> AssetBundleManager::Initialize() {
    const std::optional<std::string> platform = Utility::GetPlatformName();
    if (!platform) {
        LogEx::E(Log::Asset, "this platform has no asset bundles");
        return nullptr;
    }
    return Initialize(*platform);
}

std::shared_ptr<AssetBundleLoadAssetOperation> AssetBundleManager::Initialize(
    const std::string& manifestAssetBundleName) {
    // Made before the simulation check, so In() gives a component in that mode too, although no
    // operation is returned.
    MakeObject();
    if (SimulateAssetBundleInEditor()) {
        LogI("simulation mode: no manifest is loaded");
        return nullptr;
    }
    LoadAssetBundle(manifestAssetBundleName, true);
    // Queued even if the bundle was already loaded or had failed, so a repeated call still gets an
    // operation of its own. OnUpdate drives it from the queue.
    auto operation = std::make_shared<AssetBundleLoadManifestOperation>(manifestAssetBundleName);
    State().operations.push_back(operation);
    return operation;
}

void AssetBundleManager::LoadAssetBundle(const std::string& assetBundleName, bool isLoadingManifest) {
    if (SimulateAssetBundleInEditor()) return;
    // The manifest bundle is exempt because it is what makes the manager initialized; without the
    // exemption nothing could ever start.
    if (!isLoadingManifest && !isInitialized()) return;
    const bool handled = LoadAssetBundleInternal(assetBundleName, isLoadingManifest);
    // Dependencies are started only along with a new download. A bundle that is already loaded, on
    // its way or failed had that decided by the call that first started it, and the manifest
    // bundle has none to look up.
    if (!handled && !isLoadingManifest) LoadDependencies(assetBundleName);
}

// The result tells the caller whether there is more to do: false means that this call started a
// new download and dependencies may follow; true means that nothing was started, because the
// bundle is loaded, on its way, failed before or was refused here.
bool AssetBundleManager::LoadAssetBundleInternal(const std::string& assetBundleName,
                                                 bool isLoadingAssetBundleManifest) {
    ManagerState& state = State();
    // A request for a loaded bundle takes one more reference, which a later UnloadAssetBundle has
    // to give back.
    if (LoadedAssetBundle* loaded = state.loaded.Find(assetBundleName)) {
        ++loaded->m_ReferencedCount;
        return true;
    }
    // A recorded error counts as handled, so asking again does not retry the download.
    if (state.downloads.Contains(assetBundleName) || state.errors.Contains(assetBundleName)) return true;
    // Checked before the name becomes part of an address. The refusal is recorded under the name,
    // so those waiting for it see a failure instead of waiting on.
    if (!AssetBundleManifest::IsValidBundleName(assetBundleName)) {
        Record(assetBundleName, assetBundleName.substr(0, 128) + " is no bundle name");
        return true;
    }
    // Stays empty for the manifest bundle, which no manifest lists. Complete takes an empty hash
    // to mean that there is nothing to compare and nothing to cache.
    std::string hash;
    if (!isLoadingAssetBundleManifest) {
        if (!state.manifest) {
            LogEx::E(Log::Asset, kInitializeFirst);
            return true;
        }
        const std::optional<std::string> listed = state.manifest->GetAssetBundleHash(assetBundleName);
        if (!listed) {
            // Only what the manifest lists, with its hash, is ever fetched.
            Record(assetBundleName, assetBundleName + " is not listed in the manifest");
            return true;
        }
        hash = *listed;
    }
    LogI("Loading Asset Bundle " +
         (isLoadingAssetBundleManifest ? std::string("Manifest: ") : std::string(": ")) + assetBundleName);
    state.downloads.Add(assetBundleName,
                        BundleDownload::Start(state.baseDownloadingUrl + assetBundleName, hash));
    return false;
}

void AssetBundleManager::LoadDependencies(const std::string& assetBundleName) {
    ManagerState& state = State();
    if (!state.manifest) {
        LogEx::E(Log::Asset, kInitializeFirst);
        return;
    }
    std::vector<std::string> dependencies = state.manifest->GetAllDependencies(assetBundleName);
    // Remapped before being stored, since the loaded, downloads and errors tables are keyed by
    // remapped names; with the plain names GetLoadedAssetBundle would look for entries that may
    // not exist.
    for (std::string& dependency : dependencies)
        dependency = RemapVariantName(dependency);
    // Drops a list left by an earlier load, so that the new one replaces it and does not meet an
    // existing key.
    state.dependencies.Remove(assetBundleName);
    state.dependencies.Add(assetBundleName, dependencies);
    // Goes to the internal loader, so a dependency gets no dependency list of its own from here.
    // The waiting bundle relies on the list that the manifest gave for it.
    for (const std::string& dependency : dependencies)
        LoadAssetBundleInternal(dependency, false);
}

std::shared_ptr<AssetBundleLoadOperation> AssetBundleManager::LoadAssetBundleForCache(
    const std::string& assetBundleName, bool loadDependencies) {
    const std::string name = RemapVariantName(assetBundleName);
    const bool handled = LoadAssetBundleInternal(name, false);
    if (!handled && loadDependencies) LoadDependencies(name);
    // The queue drops this operation at the next OnUpdate, because its Update returns false. That
    // does not end the wait: IsDone asks the manager's tables, and the caller's pointer keeps the
    // object alive.
    auto operation = std::make_shared<AssetBundleLoadOperation>(name);
    State().operations.push_back(operation);
    return operation;
}

AssetPtr AssetBundleManager::LoadAsset(const std::string& assetBundleName, const std::string& assetName,
                                       AssetType type) {
    if (SimulateAssetBundleInEditor()) return LoadSimulated(assetBundleName, assetName, type);
    std::string error;
    const LoadedAssetBundle* bundle = GetLoadedAssetBundle(RemapVariantName(assetBundleName), error);
    // The error text is discarded, so null can mean a failed bundle, one not loaded yet, a
    // dependency still missing, or whatever the bundle itself returns null for.
    return bundle ? bundle->m_AssetBundle->LoadAsset(assetName, type) : nullptr;
}

std::shared_ptr<AssetBundleLoadAssetOperation> AssetBundleManager::LoadAssetAsync(
    const std::string& assetBundleName, const std::string& assetName, AssetType type) {
    if (SimulateAssetBundleInEditor())
        return std::make_shared<AssetBundleLoadAssetOperationSimulation>(
            LoadSimulated(assetBundleName, assetName, type));
    // Remapped once, and the result goes to both the load and the operation. If the two used
    // different names, the operation would wait for a bundle that this call did not start.
    const std::string name = RemapVariantName(assetBundleName);
    LoadAssetBundle(name);
    auto operation = std::make_shared<AssetBundleLoadAssetOperationFull>(name, assetName, type);
    State().operations.push_back(operation);
    return operation;
}

std::shared_ptr<AssetBundleOperation> AssetBundleManager::LoadLevelAsync(const std::string& assetBundleName,
                                                                         const std::string& levelName,
                                                                         bool isAdditive) {
    const std::string name = RemapVariantName(assetBundleName);
    LoadAssetBundle(name);
    auto operation = std::make_shared<AssetBundleLoadLevelOperation>(name, levelName, isAdditive);
    State().operations.push_back(operation);
    return operation;
}

// --- loaded bundles ---

const LoadedAssetBundle* AssetBundleManager::GetLoadedAssetBundle(const std::string& assetBundleName,
                                                                  std::string& error) {
    ManagerState& state = State();
    // Errors are looked up first. The error argument is written only when a failure is found; "not
    // loaded yet" leaves it untouched, so callers pass an empty string and can tell the two null
    // results apart.
    if (const std::string* recorded = state.errors.Find(assetBundleName)) {
        error = *recorded;
        return nullptr;
    }
    const LoadedAssetBundle* bundle = state.loaded.Find(assetBundleName);
    if (bundle == nullptr) return nullptr;
    const std::vector<std::string>* dependencies = state.dependencies.Find(assetBundleName);
    if (dependencies == nullptr) return bundle;
    // Stops at the first dependency that is not ready. With dependencies a and b, where a is still
    // downloading and b has failed, the result is null without an error until a is loaded, and
    // only then is b's error given.
    for (const std::string& dependency : *dependencies) {
        // A failed dependency ends the wait for its bundle too, with its error.
        if (const std::string* recorded = state.errors.Find(dependency)) {
            error = *recorded;
            return nullptr;
        }
        if (!state.loaded.Contains(dependency)) return nullptr;
    }
    return bundle;
}

float AssetBundleManager::GetProgressDownloading(const std::string& assetBundleName) {
    ManagerState& state = State();
    // Looks at the bundle alone, so 1 can be reported while GetLoadedAssetBundle still returns
    // null because of a dependency. Progress is no substitute for IsDone.
    if (state.loaded.Contains(assetBundleName)) return 1.0f;
    if (const std::shared_ptr<BundleDownload>* download = state.downloads.Find(assetBundleName))
        return (*download)->Progress();
    return 0.0f;
}

bool AssetBundleManager::IsBundleCached(const std::string& assetBundleName) {
    ManagerState& state = State();
    if (!state.manifest) return false;
    const std::optional<std::string> hash = state.manifest->GetAssetBundleHash(assetBundleName);
    // Uses the same address as the download, base address plus name, together with the manifest's
    // hash. A changed base address or a new hash therefore asks about a different cache entry.
    return hash && BundleCache::IsCached(state.baseDownloadingUrl + assetBundleName, *hash);
}

void AssetBundleManager::UnloadAssetBundle(const std::string& assetBundleName) {
    // The bundle goes first because its release looks it up through GetLoadedAssetBundle, which
    // needs the dependencies to be loaded. Releasing them first could make that lookup return null
    // and leave the bundle's reference in place.
    UnloadAssetBundleInternal(assetBundleName);
    UnloadDependencies(assetBundleName);
}

void AssetBundleManager::UnloadDependencies(const std::string& assetBundleName) {
    ManagerState& state = State();
    const std::vector<std::string>* found = state.dependencies.Find(assetBundleName);
    if (found == nullptr) return;
    const std::vector<std::string> dependencies = *found;
    for (const std::string& dependency : dependencies)
        UnloadAssetBundleInternal(dependency);
    state.dependencies.Remove(assetBundleName);
}

void AssetBundleManager::UnloadAssetBundleInternal(const std::string& assetBundleName) {
    std::string error;
    if (GetLoadedAssetBundle(assetBundleName, error) == nullptr) return;
    ManagerState& state = State();
    LoadedAssetBundle* bundle = state.loaded.Find(assetBundleName);
    // Assets taken from it live on: they share the parsed bundle's data or name built-in templates.
    if (--bundle->m_ReferencedCount <= 0) {
        state.loaded.Remove(assetBundleName);
        LogI(assetBundleName + " has been unloaded successfully");
    }
}

std::vector<std::string> AssetBundleManager::ShowListInAB(const std::string& assetBundleName) {
    std::string error;
    const LoadedAssetBundle* bundle = GetLoadedAssetBundle(assetBundleName, error);
    return bundle ? bundle->m_AssetBundle->GetAllAssetNames() : std::vector<std::string>{};
}

// Of the manifest's bundles with a variant whose base is the name's base, the one whose variant
// comes first among the active variants; the first such bundle when none is active (with a
// warning), and the name itself when the manifest has no bundle of that base.
std::string AssetBundleManager::RemapVariantName(const std::string& assetBundleName) {
    ManagerState& state = State();
    if (!state.manifest) return assetBundleName;
    // The variant in the requested name is dropped and has no say in the choice. With active
    // variants "hd", "sd" and the manifest's bundles "ui.sd", "ui.hd", a request for "ui.sd" has
    // the base "ui"; "ui.sd" ranks 1, "ui.hd" ranks 0, and "ui.hd" is returned.
    const std::string base = assetBundleName.substr(0, assetBundleName.find('.'));
    const std::vector<std::string> withVariant = state.manifest->GetAllAssetBundlesWithVariant();
    // One above kUnmatchedVariantRank, so that a candidate with an inactive variant still beats
    // the starting value and can be chosen when nothing better follows.
    int32_t bestFit = std::numeric_limits<int32_t>::max();
    int32_t bestIndex = -1;
    for (size_t i = 0; i < withVariant.size(); ++i) {
        const std::string& candidate = withVariant[i];
        const size_t dot = candidate.find('.');
        if (candidate.substr(0, dot) != base) continue;
        const std::string variant = candidate.substr(dot + 1);
        const auto active = std::find(state.activeVariants.begin(), state.activeVariants.end(), variant);
        const int32_t rank = active == state.activeVariants.end()
                                 ? kUnmatchedVariantRank
                                 : static_cast<int32_t>(active - state.activeVariants.begin());
        // The strict comparison keeps the earlier candidate on equal rank, which makes the first
        // listed bundle win when no variant is active.
        if (rank < bestFit) {
            bestFit = rank;
            bestIndex = static_cast<int32_t>(i);
        }
    }
    if (bestIndex < 0) return assetBundleName;
    const std::string& chosen = withVariant[static_cast<size_t>(bestIndex)];
    if (bestFit == kUnmatchedVariantRank) {
        LogEx::W(Log::Asset,
                 LogEx::Text(
                     "Ambigious asset bundle variant chosen because there was no matching active variant: " +
                     chosen));
    }
    return chosen;
}

// --- for checks ---

bool AssetBundleManager::IsDownloading(const std::string& assetBundleName) {
    return State().downloads.Contains(assetBundleName);
}

std::string AssetBundleManager::DownloadingError(const std::string& assetBundleName) {
    const std::string* recorded = State().errors.Find(assetBundleName);
    return recorded ? *recorded : std::string();
}

size_t AssetBundleManager::InProgressOperationCount() {
    return State().operations.size();
}

// Goes through every dependency, unlike GetLoadedAssetBundle, so one failure is noticed even while
// others are still downloading. LoadBundles needs this check because
// AssetBundleLoadOperation::IsDone stays false after a failure.
bool AssetBundleManager::CannotLoad(const std::string& assetBundleName) {
    ManagerState& state = State();
    if (state.errors.Contains(assetBundleName)) return true;
    if (const std::vector<std::string>* dependencies = state.dependencies.Find(assetBundleName)) {
        for (const std::string& dependency : *dependencies)
            if (state.errors.Contains(dependency)) return true;
    }
    // Covers a bundle that was not started at all, for instance because no manifest was set, which
    // leaves neither a download nor a recorded error under its name.
    return !state.loaded.Contains(assetBundleName) && !state.downloads.Contains(assetBundleName);
}

// --- the per-frame step ---

void AssetBundleManager::Complete(const std::string& assetBundleName, const BundleDownload& download) {
    if (!download.Ok()) {
        Record(assetBundleName, "Failed downloading bundle " + assetBundleName + " from " +
                                    BundleDownload::SafeAddress(download.Address()) + ": " +
                                    download.Error());
        return;
    }
    const std::string& hash = download.Hash();
    // Compares fresh bytes only. A copy from the cache is not hashed again here, and the manifest
    // bundle has no hash to compare with.
    if (!hash.empty() && !download.FromCache() && BundleCache::Sha256Hex(download.Bytes()) != hash) {
        const std::string error = assetBundleName + " failed its hash check and was discarded";
        LogEx::E(Log::Asset, LogEx::Text(error));
        Record(assetBundleName, error);
        return;
    }
    std::string parseError;
    std::shared_ptr<const AssetBundle> bundle = AssetBundle::Parse(download.Bytes(), parseError);
    if (!bundle) {
        // Deletes the cached copy that could not be read; otherwise the next run would find the
        // same bytes under this address and hash and fail again.
        if (download.FromCache()) BundleCache::Remove(download.Address(), hash);
        Record(assetBundleName, assetBundleName + " is not a valid asset bundle.");
        return;
    }
    // Stored only after the hash matched and the bytes parsed, so an unreadable download does not
    // reach the cache. A failed store costs just a warning, because the bundle in memory is usable
    // without it.
    if (!hash.empty() && !download.FromCache()) {
        std::string storeError;
        if (!BundleCache::Store(download.Address(), hash, download.Bytes(), storeError))
            LogEx::W(Log::Asset, "{0} is not cached: {1}", assetBundleName, storeError);
    }
    // The count starts at 1, standing for the request that started the download.
    State().loaded.Add(assetBundleName, LoadedAssetBundle{std::move(bundle), 1});
}

void AssetBundleManager::OnUpdate() {
    ManagerState& state = State();
    // Names are collected first, because removing entries while iterating over the table would
    // disturb the loop.
    std::vector<std::string> finished;
    for (const auto& [name, download] : state.downloads) {
        if (download->IsDone()) finished.push_back(name);
    }
    for (const std::string& name : finished) {
        // The copied pointer keeps the download alive after its table entry is removed, since
        // Complete still reads its bytes and address. Finished downloads are settled before the
        // operations run, so an operation can find its bundle in the same frame.
        const std::shared_ptr<BundleDownload> download = *state.downloads.Find(name);
        state.downloads.Remove(name);
        Complete(name, *download);
    }
    // A copy: updates may queue new operations, which start with the next frame.
    const std::vector<std::shared_ptr<AssetBundleOperation>> operations = state.operations;
    std::vector<const AssetBundleOperation*> ended;
    for (const std::shared_ptr<AssetBundleOperation>& operation : operations) {
        // Plain pointers are enough for the list of ended operations, because the copied vector
        // above owns the objects until the function returns.
        if (!operation->Update()) ended.push_back(operation.get());
    }
    // Erases by identity from the live list, not by position, so operations queued during the
    // updates are kept.
    std::erase_if(state.operations, [&ended](const std::shared_ptr<AssetBundleOperation>& operation) {
        return std::find(ended.begin(), ended.end(), operation.get()) != ended.end();
    });
}

// --- weighted loading ---

void AssetBundleManager::BundleLoader::Add(const std::string& bundleName, float weight) {
    LoadingInfo info;
    info.bundleName = bundleName;
    info.isCached = IsBundleCached(bundleName);
    // A cached bundle counts almost nothing, whatever weight was passed: one new bundle of weight
    // 1 and one cached bundle give a total of 1.005. Before the manifest is set nothing is
    // reported as cached, and the given weight is used.
    info.progressWeight = info.isCached ? kCachedWeight : weight;
    totalWeight += info.progressWeight;
    infoL.push_back(std::move(info));
}

engine::Routine AssetBundleManager::BundleLoader::StartLoading(std::function<void(float)> onProgress) {
    // The routine gets its own copy of the list and the total, so a later Add does not affect a
    // load that is already running.
    return MakeObject()->StartRoutine(LoadBundles(infoL, totalWeight, std::move(onProgress)));
}

engine::Routine AssetBundleManager::LoadBundles(std::vector<LoadingInfo> infos, float totalWeight,
                                                std::function<void(float)> onProgress) {
    float done = 0.0f;
    for (const LoadingInfo& info : infos) {
        // Started without dependencies, so each listed bundle is loaded on its own; those it
        // depends on have to be added to the loader as well if they are needed.
        const std::shared_ptr<AssetBundleLoadOperation> operation =
            LoadAssetBundleForCache(info.bundleName, false);
        while (!operation->IsDone() && !CannotLoad(operation->AssetBundleName())) {
            // For weights 1 and 3, with the first bundle done and the second at half, this gives
            // (1 + 0.5 x 3) / 4 = 0.625. The callback runs only while a bundle is pending, so a
            // caller should take the routine's end, not a value of 1, as completion. A total of 0
            // is skipped to avoid dividing by it.
            if (onProgress && totalWeight > 0.0f)
                onProgress((done + operation->Progress() * info.progressWeight) / totalWeight);
            const engine::wait::NextFrame nextFrame;
            co_await nextFrame;
        }
        // Added for failed bundles too, so the progress of the following ones still builds on the
        // full weight of those before.
        done += info.progressWeight;
    }
}

}  // namespace AssetBundles
