// The bundle manager over a scripted HTTP client: the manifest, downloads once per bundle,
// reference counts, dependencies, variants, the hash check and the cache, refused addresses,
// the weighted loader, the simulation mode that reads built-in resources, and the log mode.
#include "app/bundles/AssetBundleManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "app/bundles/AssetBundleLoadLevelOperation.h"
#include "app/bundles/BundleCache.h"
#include "app/loader/ResourceLoader.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/io/HttpFake.h"
#include "engine/io/Resources.h"
#include "engine/testing/Harness.h"

namespace {

using AssetBundles::AssetBundleManager;
using AssetBundles::BundleCache;

// Runs the bundle manager against an in-memory server that answers requests under this address and
// counts them. Bundles are added first, and each addition rebuilds the manifest with their hashes
// and dependencies; Initialize then fetches that manifest, after which loads are stepped frame by
// frame until their operations end. Fetch counts, cached files and log lines show whether a bundle
// came from the network, from the cache or not at all. The last tests call the manifest and bundle
// parsers directly, without a manager.
constexpr const char* kBase = "https://cdn.test/ab/";

// The two arguments differ in form: assets is the inside of a JSON object without its braces,
// while scenes is a whole object. An empty first argument therefore gives a valid bundle with no
// assets.
std::string BundleFile(const std::string& assets, const std::string& scenes = "{}") {
    return R"({"format": "deepvault-bundle", "version": 1, "assets": {)" + assets + R"(}, "scenes": )" +
           scenes + "}";
}

// Serves bundle files by name under kBase; a name marked held stays unanswered until released.
class BundleServer {
public:
    explicit BundleServer(engine::Runtime& runtime)
        : http(runtime, [this](const std::string& url) -> std::optional<engine::HttpResult> {
              // Counted before the answer is chosen, so held and failed requests count as fetches
              // too.
              ++fetches[url];
              const std::string name = url.substr(std::string(kBase).size());
              // No result leaves the request pending, which keeps a download running until the
              // test answers it by hand.
              if (held.count(name)) return std::nullopt;
              const auto file = files.find(name);
              if (file == files.end()) return engine::HttpResult::Failure("HTTP/1.1 404 Not Found", 404);
              return engine::HttpResult::Success(file->second);
          }) {
        engine::Http::SetCurrent(&http);
    }
    // Withdraws the client before it is destroyed, so the engine is not left with a pointer to a
    // dead object.
    ~BundleServer() { engine::Http::SetCurrent(nullptr); }

    // Serves a bundle, listed in the manifest with the hash of what is served (or another hash).
    void Add(const std::string& name, const std::string& file, std::vector<std::string> dependencies = {},
             std::optional<std::string> hash = std::nullopt) {
        files[name] = file;
        std::string list;
        for (const std::string& dependency : dependencies)
            list += (list.empty() ? "\"" : ", \"") + dependency + "\"";
        // Without a given hash the entry gets the SHA-256 of exactly the text served, so the
        // bundle passes its check. Passing another hash makes a bundle that is bound to fail it.
        manifestEntries += (manifestEntries.empty() ? "" : ", ") + ("\"" + name + "\": {\"hash\": \"") +
                           hash.value_or(BundleCache::Sha256Hex(file)) + "\", \"dependencies\": [" + list +
                           "]}";
        // The manifest is itself a bundle with one JSON asset. It is written anew at each Add, so
        // additions have to come before Initialize fetches it.
        files["manifest"] =
            BundleFile(R"("AssetBundleManifest": {"json": {"bundles": {)" + manifestEntries + "}}}");
    }
    // Looking up an address that was not requested inserts a zero, so an entry in the map does not
    // by itself mean there was a fetch.
    int Fetches(const std::string& name) { return fetches[std::string(kBase) + name]; }

    engine::HttpFake http;
    std::map<std::string, std::string> files;
    std::map<std::string, int> fetches;
    std::set<std::string> held;
    std::string manifestEntries;
};

class AssetBundleManagerTest : public ::testing::Test {
protected:
    AssetBundleManagerTest() {
        server.Add("common", BundleFile(R"("Shared.txt": {"text": "shared"})"));
        // Title.txt carries its text, while Panel.prefab just names a template that has to be
        // registered with the engine. The dependency makes a load of ui bring common with it.
        server.Add(
            "ui",
            BundleFile(
                R"("Title.txt": {"text": "Deepvault"}, "Panel.prefab": {"template": "Prefabs/UI/Panel"})"),
            {"common"});
        AssetBundleManager::SetBaseDownloadingURL(kBase);
    }

    // Loads the manifest and steps until it is set.
    void Initialize() {
        const auto operation = AssetBundleManager::Initialize("manifest");
        ASSERT_TRUE(h.StepUntil(30, [&] { return operation->IsDone(); }));
        ASSERT_TRUE(AssetBundleManager::isInitialized());
    }
    std::shared_ptr<AssetBundles::AssetBundleLoadAssetOperation> LoadAndWait(const std::string& bundle,
                                                                             const std::string& asset) {
        // Waits for the end of the operation, not for success. Failed loads end as well, so
        // callers check the asset or the error themselves.
        auto operation = AssetBundleManager::LoadAssetAsync(bundle, asset, AssetType::Any);
        EXPECT_TRUE(h.StepUntil(30, [&] { return operation->IsDone(); }));
        return operation;
    }
    bool Loaded(const std::string& name) {
        std::string error;
        // Null covers more than an absent bundle: one whose dependency failed is not given out
        // either, even when its own file arrived.
        return AssetBundleManager::GetLoadedAssetBundle(name, error) != nullptr;
    }
    size_t Lines(engine::LogLevel level, std::string_view text) { return h.LogLines().Count(level, text); }
    size_t CachedFiles() {
        std::error_code error;
        // The error code keeps an absent folder from throwing. It simply counts as holding no
        // files.
        if (!std::filesystem::is_directory(BundleCache::Folder(), error)) return 0;
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(BundleCache::Folder()),
                                                 std::filesystem::directory_iterator()));
    }

    // Declared before the server, which needs its runtime, and so destroyed after it.
    engine::testing::Harness h;
    BundleServer server{h.GetRuntime()};
};

TEST_F(AssetBundleManagerTest, AnAssetLoadBringsItsBundleAndDependenciesAfterTheManifest) {
    // Before the manifest, ordinary bundles are not started at all.
    AssetBundleManager::LoadAssetBundle("ui");
    EXPECT_EQ(server.Fetches("ui"), 0);

    Initialize();
    // The bundle holds only the template's name, so the builder must be registered before LoadAB
    // can make the object.
    engine::Templates::Get().Register("Prefabs/UI/Panel", [](engine::Object& root) { root.SetTag("panel"); });
    const auto title = LoadAndWait("ui", "Title.txt");
    ASSERT_NE(title->GetAsset<TextAsset>(), nullptr);
    EXPECT_EQ(title->GetAsset<TextAsset>()->text, "Deepvault");
    // The test did not ask for this bundle; it came as a dependency of ui.
    EXPECT_TRUE(Loaded("common"));
    EXPECT_EQ(AssetBundleManager::ShowListInAB("ui"),
              (std::vector<std::string>{"Title.txt", "Panel.prefab"}));

    // The queue's synchronous template load reads the same loaded bundle.
    engine::Object* panel = ResourceLoader::LoadAB("ui", "Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Tag(), "panel");
    EXPECT_EQ(ResourceLoader::LoadAB("ui", "Title"), nullptr) << "no template of that name";
    // The asset exists but is text, so asking for it as a template gives null.
    EXPECT_EQ(AssetBundleManager::LoadAsset("ui", "Title.txt", AssetType::Template), nullptr);
}

TEST_F(AssetBundleManagerTest, TheSimulationModeLoadsAssetsFromTheBuiltInResourcesWithoutABundleFile) {
    std::vector<std::string> reads;
    ResourceLoader::SetResourceSource([&reads](const std::string& path) -> AssetPtr {
        reads.push_back(path);
        // In simulation the path is the fixed folder, the bundle and the asset name without its
        // extension: ui and Title.txt become AssetBundles/ui/Title.
        if (path == "AssetBundles/ui/Title") return Asset::OfText("Title", "Deepvault");
        return nullptr;
    });
    engine::Templates::Get().Register("AssetBundles/ui/Panel",
                                      [](engine::Object& root) { root.SetTag("panel"); });
    // Switched on before Initialize, which then has nothing to download and returns null in place
    // of an operation.
    AssetBundleManager::SetSimulateAssetBundleInEditor(true);
    EXPECT_EQ(AssetBundleManager::Initialize("manifest"), nullptr) << "no manifest to wait for";
    ASSERT_NE(AssetBundleManager::In(), nullptr);

    const auto title = AssetBundleManager::LoadAssetAsync("ui", "Title.txt", AssetType::Any);
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->IsDone()) << "done at once";
    // Progress stays at 0 although the operation is done, so callers must wait on IsDone and not
    // on the progress reaching 1.
    EXPECT_FLOAT_EQ(title->Progress(), 0.0f);
    ASSERT_NE(title->GetAsset<TextAsset>(), nullptr);
    EXPECT_EQ(title->GetAsset<TextAsset>()->text, "Deepvault");
    EXPECT_EQ(reads, (std::vector<std::string>{"AssetBundles/ui/Title"}));
    EXPECT_EQ(AssetBundleManager::InProgressOperationCount(), 0u) << "nothing for the manager to update";

    // Null puts the built-in source back in place of the recording one, and the template
    // registered above is found through it.
    ResourceLoader::SetResourceSource(nullptr);  // the built-in resources: the registered template
    engine::Object* panel = ResourceLoader::LoadAB("ui", "Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Tag(), "panel");

    const auto missing = AssetBundleManager::LoadAssetAsync("ui", "Gone.txt", AssetType::Any);
    EXPECT_TRUE(missing->IsDone());
    EXPECT_EQ(missing->GetAsset(), nullptr);
    EXPECT_TRUE(h.LogLines().Contains("There is no asset with name \"Gone.txt\" in ui"));
    // Names are checked in simulation too. A name with ".." could otherwise lead out of the
    // bundle's folder to other resources.
    EXPECT_EQ(AssetBundleManager::LoadAsset("../ui", "Title.txt", AssetType::Any), nullptr);
    EXPECT_EQ(AssetBundleManager::LoadAsset("ui", "../../Tables/Card", AssetType::Any), nullptr);
    EXPECT_TRUE(h.LogLines().Contains("has no usable name"));

    // Gives a download that was queued by mistake some frames in which to start before the counts
    // are read.
    h.StepFrames(3);
    for (const auto& [url, count] : server.fetches)
        EXPECT_EQ(count, 0) << url << ": the simulation downloads nothing";
}

TEST_F(AssetBundleManagerTest, TheManagersOwnTextsStayQuietInEitherLogMode) {
    Initialize();
    // JustErrors does not let the manager's own errors through either, so both modes expect the
    // same empty log.
    for (const auto mode : {AssetBundleManager::LogMode::All, AssetBundleManager::LogMode::JustErrors}) {
        AssetBundleManager::SetLogMode(mode);
        EXPECT_EQ(AssetBundleManager::logMode(), mode);
        AssetBundleManager::LoadAssetBundle("common");
        AssetBundleManager::LogE("never written");
        EXPECT_EQ(Lines(engine::LogLevel::Info, "Loading Asset Bundle"), 0u);
        EXPECT_EQ(Lines(engine::LogLevel::Error, "never written"), 0u);
    }
}

TEST_F(AssetBundleManagerTest, ABundleIsDownloadedOnceAndReleasedOncePerLoad) {
    Initialize();
    // Holds ui alone. Its dependency is answered as usual, so the one open request in this test is
    // the one for ui.
    server.held.insert("ui");
    AssetBundleManager::LoadAssetBundle("ui");
    AssetBundleManager::LoadAssetBundle("ui");  // while its download runs
    h.StepFrames(3);
    EXPECT_TRUE(AssetBundleManager::IsDownloading("ui"));
    // Answers the held request by its id. The pending check passes over requests already answered,
    // such as the manifest's.
    for (const auto& request : server.http.Requests())
        if (request.pending && request.url == std::string(kBase) + "ui")
            server.http.Respond(request.id, engine::HttpResult::Success(server.files["ui"]));
    ASSERT_TRUE(h.StepUntil(10, [&] { return Loaded("ui"); }));
    // The second load joined the running download instead of starting another.
    EXPECT_EQ(server.Fetches("ui"), 1);

    AssetBundleManager::LoadAssetBundle("ui");  // loaded: its count goes to 2
    // The two loads made during the download left a count of 1 and the third raised it to 2. This
    // release takes it to 1 and the bundle stays; the next takes it to 0 and unloads it.
    AssetBundleManager::UnloadAssetBundle("ui");
    EXPECT_TRUE(Loaded("ui")) << "one release left";
    AssetBundleManager::UnloadAssetBundle("ui");
    EXPECT_FALSE(Loaded("ui"));
    EXPECT_EQ(server.Fetches("ui"), 1);
}

TEST_F(AssetBundleManagerTest, VariantsResolveToTheBestActiveOne) {
    server.Add("ui.sd", BundleFile(""));
    server.Add("ui.hd", BundleFile(""));
    Initialize();
    struct Case {
        std::vector<std::string> active;
        std::string name;
        std::string expected;
        bool warns;
    };
    // The order of the active variants sets their priority: hd before sd picks ui.hd, and the
    // reverse picks ui.sd. A name that already carries a variant is resolved again, so ui.sd
    // becomes ui.hd when hd alone is active.
    const std::vector<Case> cases = {
        {{"hd", "sd"}, "ui", "ui.hd", false},
        {{"sd", "hd"}, "ui", "ui.sd", false},
        {{"hd"}, "ui.sd", "ui.hd", false},
        {{"xx"}, "ui", "ui.sd", true},        // none active: the first listed, with a warning
        {{"hd"}, "common", "common", false},  // no bundle of that base has variants
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " -> " + c.expected);
        // Empties the log so that the warning of an earlier case is not counted for this one.
        h.LogLines().Clear();
        AssetBundleManager::SetActiveVariants(c.active);
        EXPECT_EQ(AssetBundleManager::RemapVariantName(c.name), c.expected);
        EXPECT_EQ(
            Lines(
                engine::LogLevel::Warning,
                "Ambigious asset bundle variant chosen because there was no matching active variant: ui.sd"),
            c.warns ? 1u : 0u);
    }
}

TEST_F(AssetBundleManagerTest, ABundleThatFailsItsHashIsRefusedReportedAndNeverCached) {
    // The hash has the right length for SHA-256 and so passes the manifest's own checks. It fails
    // when it is compared with the served file.
    server.Add("evil", BundleFile(R"("Title.txt": {"text": "tampered"})"), {}, std::string(64, 'a'));
    Initialize();
    const auto title = LoadAndWait("evil", "Title.txt");
    EXPECT_EQ(title->GetAsset(), nullptr);
    EXPECT_FALSE(Loaded("evil"));
    EXPECT_EQ(AssetBundleManager::DownloadingError("evil"), "evil failed its hash check and was discarded");
    EXPECT_GE(Lines(engine::LogLevel::Error, "evil failed its hash check and was discarded"), 1u);
    // A refused file must not reach the cache, where a later start could pick it up.
    EXPECT_EQ(CachedFiles(), 0u);
    // The failure stays: the bundle is never fetched again.
    LoadAndWait("evil", "Title.txt");
    // The recorded error answers the second load, so a bad bundle is not downloaded over and over.
    EXPECT_EQ(server.Fetches("evil"), 1);
}

TEST_F(AssetBundleManagerTest, AVerifiedBundleIsTakenFromTheCacheAndATamperedCopyIsDeleted) {
    Initialize();
    LoadAndWait("common", "Shared.txt");
    // The manifest was downloaded as well, yet one file is counted, so the manifest is not kept in
    // this cache.
    EXPECT_EQ(CachedFiles(), 1u);
    EXPECT_TRUE(AssetBundleManager::IsBundleCached("common"));
    for (const auto& entry : std::filesystem::directory_iterator(BundleCache::Folder()))
        EXPECT_EQ(entry.path().parent_path(), BundleCache::Folder()) << "file names are digests only";

    // While the bundle is loaded, another load would just raise its count. Releasing it first
    // forces the next load to the cache.
    AssetBundleManager::UnloadAssetBundle("common");
    ASSERT_FALSE(Loaded("common"));
    EXPECT_NE(LoadAndWait("common", "Shared.txt")->GetAsset<TextAsset>(), nullptr);
    EXPECT_EQ(server.Fetches("common"), 1) << "the second load came from the cache";

    AssetBundleManager::UnloadAssetBundle("common");
    // The new content is valid JSON, so the hash comparison and not a parsing error has to catch
    // the change.
    for (const auto& entry : std::filesystem::directory_iterator(BundleCache::Folder()))
        std::ofstream(entry.path(), std::ios::trunc) << "{}";
    const auto again = LoadAndWait("common", "Shared.txt");
    ASSERT_NE(again->GetAsset<TextAsset>(), nullptr);
    EXPECT_EQ(again->GetAsset<TextAsset>()->text, "shared");
    // One fetch from the first load and one after the deletion. The rejected copy leads to a fresh
    // download, not to a failed load.
    EXPECT_EQ(server.Fetches("common"), 2) << "the tampered copy was dropped and downloaded again";
    EXPECT_EQ(Lines(engine::LogLevel::Warning, "the cached copy failed its hash check and was deleted"), 1u);
}

TEST_F(AssetBundleManagerTest, FailedDownloadsEndTheirOperationsWithTheErrorAndNoAddressPath) {
    // Removes the file but leaves the manifest as it was, so common is still listed and its
    // download gets a 404.
    server.files.erase("common");  // ui's dependency is missing on the server
    Initialize();
    const auto title = LoadAndWait("ui", "Title.txt");
    EXPECT_EQ(title->GetAsset(), nullptr);
    // The message names the host and leaves out the path below it, so /ab/common does not reach
    // the log.
    EXPECT_EQ(AssetBundleManager::DownloadingError("common"),
              "Failed downloading bundle common from https://cdn.test: HTTP/1.1 404 Not Found");
    EXPECT_FALSE(Loaded("ui")) << "a bundle whose dependency failed is not given out";
    EXPECT_EQ(Lines(engine::LogLevel::Error, "Failed downloading bundle common from https://cdn.test:"), 1u);
}

TEST_F(AssetBundleManagerTest, OnlyHttpsAddressesAreFetched) {
    AssetBundleManager::SetBaseDownloadingURL("http://cdn.test/ab/");
    const auto operation = AssetBundleManager::Initialize("manifest");
    // The operation ends even though the manifest was refused, so code waiting on it is not stuck.
    // Success has to be read from isInitialized.
    ASSERT_TRUE(h.StepUntil(10, [&] { return operation->IsDone(); }));
    EXPECT_FALSE(AssetBundleManager::isInitialized());
    // The address is refused before a request is made, not after an answer.
    EXPECT_TRUE(server.http.Requests().empty());
    EXPECT_NE(AssetBundleManager::DownloadingError("manifest").find("only https addresses"),
              std::string::npos);
}

TEST_F(AssetBundleManagerTest, BundlesShippedInTheAssetFolderAreReadButNothingOutsideIt) {
    const std::filesystem::path root = h.DataDir() / "assets";
    std::filesystem::create_directories(root / "Bundles" / "linux");
    std::ofstream(root / "Bundles" / "linux" / "manifest") << server.files["manifest"];
    std::ofstream(root / "Bundles" / "linux" / "common") << server.files["common"];
    // An exact copy of a listed bundle, so its hash would match. Only the check on the location
    // can refuse it later.
    std::ofstream(h.DataDir() / "outside") << server.files["common"];
    engine::Resources::SetRootOverride(root);
    // Restores the root in a destructor because a failed ASSERT returns from the test at once, and
    // the override would otherwise reach later tests.
    struct RootBack {
        ~RootBack() { engine::Resources::SetRootOverride(std::nullopt); }
    } rootBack;

    AssetBundleManager::SetSourceAssetBundleDirectory("/Bundles/linux/");
    // The directory is taken relative to the asset folder, and the result is a file address that
    // ends in a slash, ready for a bundle name.
    EXPECT_EQ(AssetBundleManager::BaseDownloadingURL(),
              "file://" + root.generic_string() + "/Bundles/linux/");
    Initialize();
    const auto shared = LoadAndWait("common", "Shared.txt");
    ASSERT_NE(shared->GetAsset<TextAsset>(), nullptr);
    EXPECT_EQ(shared->GetAsset<TextAsset>()->text, "shared");
    // The shipped files were read from disk, without a single request to the server.
    EXPECT_TRUE(server.http.Requests().empty());

    // "common" is listed, but a base that climbs out of the asset folder is refused.
    AssetBundleManager::UnloadAssetBundle("common");
    // The base now points one level above the asset folder, which is the data folder itself.
    AssetBundleManager::SetBaseDownloadingURL("file://" + root.generic_string() + "/../");
    // Puts the copy exactly where the climbing address leads, so the load fails because of the
    // refusal and not because no file is there.
    std::filesystem::rename(h.DataDir() / "outside", h.DataDir() / "common");
    // Clears the cache, or a copy kept there could satisfy the load without the address being
    // looked at.
    std::filesystem::remove_all(BundleCache::Folder());
    LoadAndWait("common", "Shared.txt");
    EXPECT_NE(AssetBundleManager::DownloadingError("common").find("only https addresses"), std::string::npos);
}

TEST_F(AssetBundleManagerTest, TheWeightedLoaderCountsACachedBundleAsAlmostNothingAndPassesOverFailures) {
    Initialize();
    LoadAndWait("common", "Shared.txt");
    // Leaves common cached but no longer loaded, which is the state the loader weighs differently.
    AssetBundleManager::UnloadAssetBundle("common");
    server.files.erase("ui");

    AssetBundleManager::BundleLoader loader;
    loader.Add("common", 1.0f);
    loader.Add("ui", 1.0f);
    ASSERT_EQ(loader.infoL.size(), 2u);
    EXPECT_TRUE(loader.infoL[0].isCached);
    EXPECT_FLOAT_EQ(loader.infoL[0].progressWeight, AssetBundleManager::kCachedWeight);
    // The cached bundle counts 0.005 and the one still to download its full 1.0, together 1.005.
    EXPECT_FLOAT_EQ(loader.totalWeight, 1.005f);

    std::vector<float> progress;
    const engine::Routine routine = loader.StartLoading([&](float p) { progress.push_back(p); });
    ASSERT_TRUE(h.StepUntil(30, [&] { return routine.IsCompleted(); })) << "a failed bundle must not hold it";
    ASSERT_FALSE(progress.empty());
    // Past the cached bundle at once: the rest of the bar belongs to the real download.
    EXPECT_NEAR(progress.back(), 0.005f / 1.005f, 1e-6);
    // Reported progress may stand still but must not go back.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
}

TEST_F(AssetBundleManagerTest, ALevelOperationLoadsTheSceneItsBundleNames) {
    // The scenes object maps a scene name to its build index, so Lobby leads to the scene
    // registered under 3 below.
    server.Add("levels", BundleFile("", R"({"Lobby": 3})"));
    Initialize();
    engine::SceneManager::Get().Register(3, "Lobby", [](engine::Scene&) {});
    const auto additive = AssetBundleManager::LoadLevelAsync("levels", "Lobby", true);
    // Cave is not listed in the bundle. Its operation has to end with an error line, or the wait
    // below would run out.
    const auto missing = AssetBundleManager::LoadLevelAsync("levels", "Cave", false);
    const auto lobby = AssetBundleManager::LoadLevelAsync("levels", "Lobby", false);
    ASSERT_TRUE(h.StepUntil(30, [&] { return lobby->IsDone() && additive->IsDone() && missing->IsDone(); }));
    // The build index shows that the name was resolved through the bundle's table.
    EXPECT_EQ(engine::SceneManager::Get().Active()->BuildIndex(), 3);
    EXPECT_EQ(Lines(engine::LogLevel::Error, "There is no scene with name \"Cave\" in levels"), 1u);
}

TEST(AssetBundleNamesTest, OnlyPlainRelativeNamesAreBundleNames) {
    struct Case {
        const char* name;
        bool valid;
    };
    // Accepted names are lower-case parts joined by single slashes. The refused ones cover parent
    // and current folder parts, a leading, doubled or trailing slash, a backslash, a space, upper
    // case and a percent sign.
    const std::vector<Case> cases = {
        {"ui", true},       {"ui.hd", true},       {"ui/panels.hd", true}, {"", false},
        {"../evil", false}, {"ui/../../x", false}, {"/etc/x", false},      {"ui//x", false},
        {"ui/./x", false},  {"UI", false},         {"ui\\x", false},       {"ui x", false},
        {"ui/", false},     {"a%2f..", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AssetBundles::AssetBundleManifest::IsValidBundleName(c.name), c.valid);
    }
    std::string error;
    // The hash here is well formed, so the name alone is at fault. One bad name rejects the
    // manifest as a whole instead of dropping that entry.
    EXPECT_EQ(AssetBundles::AssetBundleManifest::Parse(
                  R"({"bundles": {"../../escape": {"hash": ")" + std::string(64, 'a') + R"("}}})", error),
              nullptr);
    EXPECT_NE(error.find("is not allowed"), std::string::npos);
    // The name is fine this time, but a hash of three characters cannot be a SHA-256 digest.
    EXPECT_EQ(AssetBundles::AssetBundleManifest::Parse(R"({"bundles": {"ui": {"hash": "abc"}}})", error),
              nullptr);
    // A dependency must itself be listed in the manifest. Without an entry there would be no hash
    // to check it against.
    EXPECT_EQ(
        AssetBundles::AssetBundleManifest::Parse(
            R"({"bundles": {"ui": {"hash": ")" + std::string(64, 'a') + R"(", "dependencies": ["gone"]}}})",
            error),
        nullptr);
}

TEST(AssetBundleFileTest, UnusableFilesAreNoBundles) {
    // The samples fail at successive stages: not JSON, not an object, another format, another
    // version, then parts of the wrong shape. The last has a scene index below zero, which cannot
    // be a build index.
    const std::vector<std::string> files = {
        "",
        "not json",
        "[]",
        R"({"format": "other", "version": 1})",
        R"({"format": "deepvault-bundle", "version": 2})",
        R"({"format": "deepvault-bundle", "version": 1, "assets": []})",
        R"({"format": "deepvault-bundle", "version": 1, "assets": {"a": 5}})",
        R"({"format": "deepvault-bundle", "version": 1, "scenes": {"Lobby": -1}})",
    };
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        // Declared inside the loop, so a message left by one file cannot satisfy the check for the
        // next.
        std::string error;
        EXPECT_EQ(AssetBundles::AssetBundle::Parse(file, error), nullptr);
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
