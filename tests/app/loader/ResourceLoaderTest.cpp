// The load queue (one load at a time, in order, one handle per key, progress before finish, bundle
// loads held until the bundles are ready) and the web text requests (answers, error statuses,
// refused addresses, time-outs, requests given back when the routine ends), and shaders bound back
// to the build's.
#include "app/loader/ResourceLoader.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <map>
#include <thread>

#include "app/bundles/AssetBundleManager.h"
#include "app/bundles/BundleCache.h"
#include "engine/core/Templates.h"
#include "engine/io/HttpCurl.h"
#include "engine/io/HttpFake.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"
#include "foundation/TimeQuery.h"

namespace {

// Resource reads by path, counted.
class CountingSource {
public:
    // Installs itself as the loader's resource source. The function holds a pointer to this
    // object, so the destructor has to remove it before the counts go away.
    CountingSource() {
        ResourceLoader::SetResourceSource([this](const std::string& path) -> AssetPtr {
            // The read is counted before the path is judged, so reads that find nothing count as
            // well.
            ++reads[path];
            if (path.starts_with("missing")) return nullptr;
            return Asset::OfText(path, "text of " + path);
        });
    }
    ~CountingSource() { ResourceLoader::SetResourceSource({}); }
    std::map<std::string, int> reads;
};

class ResourceLoaderTest : public ::testing::Test {
protected:
    // The members exist before this body runs, so the fake client is complete when it becomes the
    // current one. The destructor takes it out again while it still exists.
    ResourceLoaderTest() { engine::Http::SetCurrent(&http); }
    ~ResourceLoaderTest() override { engine::Http::SetCurrent(nullptr); }

    size_t Lines(engine::LogLevel level, std::string_view text) { return h.LogLines().Count(level, text); }

    engine::testing::Harness h;
    // The fake client is built on the harness's runtime, so the harness has to be declared before
    // it.
    engine::HttpFake http{h.GetRuntime()};
    CountingSource source;
};

TEST_F(ResourceLoaderTest, ThePathAskedTwiceGivesOneHandleAndOneLoadAndAFinishedPathLoadsAnew) {
    // Nothing is loaded inside the call itself. The second request therefore finds the first still
    // queued and joins it, which leaves one pending load.
    const LoadingInfoPtr first = ResourceLoader::LoadAsync("Texts/Intro");
    const LoadingInfoPtr again = ResourceLoader::LoadAsync("Texts/Intro");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, again);
    EXPECT_EQ(ResourceLoader::In()->PendingCount(), 1u);

    ASSERT_TRUE(h.StepUntil(10, [&] { return first->isDone(); }));
    h.StepFrames(2);  // the finish step
    EXPECT_EQ(source.reads["Texts/Intro"], 1);
    ASSERT_NE(first->GetAsset<TextAsset>(), nullptr);
    EXPECT_EQ(first->GetAsset<TextAsset>()->text, "text of Texts/Intro");
    // Asking a handle for another type gives null and leaves the asset available under its own
    // type.
    EXPECT_EQ(first->GetAsset<engine::Object>(), nullptr) << "a text is no template";
    EXPECT_EQ(ResourceLoader::In()->PendingCount(), 0u);

    // A finished load no longer holds its key, so the same path gets a new handle and is read a
    // second time. The loader does not answer it from the earlier result.
    const LoadingInfoPtr later = ResourceLoader::LoadAsync("Texts/Intro");
    EXPECT_NE(later, first);
    ASSERT_TRUE(h.StepUntil(10, [&] { return later->isDone(); }));
    EXPECT_EQ(source.reads["Texts/Intro"], 2);
}

TEST_F(ResourceLoaderTest, LoadsRunOneAtATimeInOrderAndReportProgressBeforeTheirFinish) {
    std::vector<std::string> events;
    const std::vector<std::string> paths = {"a", "missing/b", "c"};
    std::vector<LoadingInfoPtr> handles;
    for (const std::string& path : paths) {
        handles.push_back(ResourceLoader::LoadAsync(path));
        // The callbacks are attached after the request and still receive the first progress value,
        // because a load does not begin inside LoadAsync.
        handles.back()->SetCallback(
            [&events, path](float progress) {
                // Three characters of the number are enough to tell the steps apart: 0.000000
                // becomes "0.0" and 1.000000 becomes "1.0".
                events.push_back(path + " " + std::to_string(progress).substr(0, 3));
            },
            [&events, path](ILoadingInfo& info) {
                events.push_back(path + " finish " + (info.asset() ? "with asset" : "empty"));
            });
    }
    ASSERT_TRUE(h.StepUntil(40, [&] { return ResourceLoader::In()->PendingCount() == 0; }));

    // Each load reports 0 while it runs and its final 1 before it finishes; the next one starts
    // only after that. A missing path finishes quietly, with no asset.
    const std::vector<std::string> expected = {"a 0.0",         "a 1.0",         "a finish with asset",
                                               "missing/b 0.0", "missing/b 1.0", "missing/b finish empty",
                                               "c 0.0",         "c 1.0",         "c finish with asset"};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(Lines(engine::LogLevel::Error, ""), 0u);
}

TEST_F(ResourceLoaderTest, RoutinesWaitOnAHandleUntilItsLoadIsDone) {
    struct Waiter : engine::Component {
        bool resumed = false;
        // The handle is passed by value, so the suspended routine keeps its own reference to it.
        engine::Routine Wait(LoadingInfoPtr info) {
            co_await *info;
            // Storing isDone instead of true makes the flag prove two things: the routine went on,
            // and the load was done by then.
            resumed = info->isDone();
        }
    };
    Waiter* waiter = engine::Object::Create("waiter")->AddComponent<Waiter>();
    const LoadingInfoPtr info = ResourceLoader::LoadAsync("a");
    waiter->StartRoutine(waiter->Wait(info));
    // This routine is not started on a component, yet it is already running and completes along
    // with the load.
    const engine::Routine forDone = info->WaitForDone();
    EXPECT_FALSE(waiter->resumed);
    EXPECT_TRUE(forDone.IsRunning());
    ASSERT_TRUE(h.StepUntil(10, [&] { return waiter->resumed; }));
    EXPECT_TRUE(forDone.IsCompleted());
}

// Covers both states a load can be in when the queue is dropped: "a" has started and "c" still
// waits. Neither may call its finish callback afterwards, although the test still holds both
// handles.
TEST_F(ResourceLoaderTest, StopAndClearQDropsEveryLoadWithoutFinishingItAndKeepsHandlesReadable) {
    int finished = 0;
    const LoadingInfoPtr running = ResourceLoader::LoadAsync("a");
    const LoadingInfoPtr queued = ResourceLoader::LoadAsync("c");
    for (const LoadingInfoPtr& info : {running, queued})
        info->SetCallback(nullptr, [&finished](ILoadingInfo&) { ++finished; });
    h.StepFrames(1);  // "a" starts
    ResourceLoader::StopAndClearQ();
    h.StepFrames(5);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(ResourceLoader::In()->PendingCount(), 0u);
    EXPECT_EQ(running->name(), "a");
    EXPECT_FALSE(queued->isDone()) << "a queued load never starts";
    // The key was forgotten together with the queue, so asking again gives a new handle instead of
    // the abandoned one.
    EXPECT_NE(ResourceLoader::LoadAsync("c"), queued);
}

TEST_F(ResourceLoaderTest, SynchronousLoadsGiveTheTypedAssetOrWriteTheFailureLine) {
    // Removes the counting source, whose answers are all texts, so that the registered template
    // can be found.
    ResourceLoader::SetResourceSource({});  // the built-in templates and assets
    engine::Templates::Get().Register("Prefabs/Test/Crate",
                                      [](engine::Object& root) { root.SetTag("crate"); });
    ResourceLoader::In();

    const std::shared_ptr<engine::Object> prefab = ResourceLoader::Load<engine::Object>("Prefabs/Test/Crate");
    ASSERT_NE(prefab, nullptr);
    EXPECT_EQ(prefab->Tag(), "crate");
    // Load gives the shared template itself, while LaunchPrefab makes a separate object from it.
    // The copy carries the same tag.
    engine::Object* launched = ResourceLoader::LaunchPrefab<engine::Object>("Prefabs/Test/Crate");
    ASSERT_NE(launched, nullptr);
    EXPECT_NE(launched, prefab.get());
    EXPECT_EQ(launched->Tag(), "crate");

    const std::shared_ptr<TextAsset> config = ResourceLoader::Load<TextAsset>("GameConfig");
    ASSERT_NE(config, nullptr);
    EXPECT_FALSE(config->text.empty());

    // An asset of the wrong type counts as a failed load, just like a path that does not exist.
    // Both give null and write one error line with the path.
    EXPECT_EQ(ResourceLoader::Load<TextAsset>("Prefabs/Test/Crate"), nullptr);
    EXPECT_EQ(ResourceLoader::Load<engine::Object>("No/Such/Thing"), nullptr);
    EXPECT_EQ(Lines(engine::LogLevel::Error, "[Resource] Loading failed! - Prefabs/Test/Crate"), 1u);
    EXPECT_EQ(Lines(engine::LogLevel::Error, "[Resource] Loading failed! - No/Such/Thing"), 1u);
}

TEST_F(ResourceLoaderTest, ReassignShaderBindsTheObjectsOwnShaderCopiesToTheBuilds) {
    // As a bundle's template brings them: copies of shaders, one the build has and one it lacks.
    engine::Object* loaded = engine::Object::Create("FromBundle");
    auto* body = engine::Object::Create("Body", loaded)->AddComponent<engine::SpriteRenderer>();
    // This is a new shader object with the name of one the build has. Its pointer differs from the
    // build's, so the comparison after the call can tell whether it was replaced.
    body->SharedMaterial().shader =
        std::make_shared<const engine::Shader>(engine::Shader::kFill, engine::ShaderEffect::Fill);
    auto* odd = loaded->AddComponent<engine::SpriteRenderer>();
    // The build has no shader of this name. The object must keep the one it brought, and a single
    // warning names it.
    const engine::ShaderPtr foreign =
        std::make_shared<const engine::Shader>("Bundle/Sparkle", engine::ShaderEffect::Plain);
    odd->SharedMaterial().shader = foreign;

    // The call is made on the root while one renderer sits on a child, so the whole tree has to be
    // covered.
    ResourceLoader::ReassignShader(loaded);
    EXPECT_EQ(body->SharedMaterial().shader, engine::Shader::Find(engine::Shader::kFill));
    EXPECT_EQ(odd->SharedMaterial().shader, foreign);
    EXPECT_EQ(Lines(engine::LogLevel::Warning, "no shader Bundle/Sparkle"), 1u);
    // A null object must be accepted without harm.
    ResourceLoader::ReassignShader(nullptr);
}

// --- bundle loads in the queue ---

std::string BundleFile(const std::string& assets) {
    // The argument is the inside of the assets object, for example one name with its value, and
    // the two braces at the end close that object and the file.
    return R"({"format": "deepvault-bundle", "version": 1, "assets": {)" + assets + "}}";
}

TEST_F(ResourceLoaderTest, ABundleLoadAtTheHeadHoldsBackEveryLoadBehindItUntilTheBundlesAreReady) {
    const std::string ui = BundleFile(R"("Title.txt": {"text": "Deepvault"})");
    // The manifest's hash is computed from the bundle text above, so the two agree even if that
    // text is changed.
    const std::string manifest =
        BundleFile(R"("AssetBundleManifest": {"json": {"bundles": {"ui": {"hash": ")" +
                   AssetBundles::BundleCache::Sha256Hex(ui) + R"("}}}})");
    http.SetResponder([&](const std::string& url) -> std::optional<engine::HttpResult> {
        if (url == "https://cdn.test/ab/linux/ui") return engine::HttpResult::Success(ui);
        // Without a result the request stays pending, which lets the test decide when the manifest
        // arrives and look at the queue before that.
        return std::nullopt;  // the manifest waits for the test
    });

    // The bundle load is queued first and the plain one behind it, both before the bundles are
    // even initialised.
    const LoadingInfoPtr title = ResourceLoader::LoadABAsync("ui", "Title.txt", AssetType::Text);
    const LoadingInfoPtr plain = ResourceLoader::LoadAsync("a");
    // The second request leaves out the asset type and still gets the same handle, so the type is
    // not part of the key.
    EXPECT_EQ(ResourceLoader::LoadABAsync("ui", "Title.txt"), title) << "keyed by bundle and asset name";
    ResourceLoader::InitAssetBundle("https://cdn.test/ab/");
    ASSERT_EQ(http.Requests().size(), 1u);
    // The platform name appears twice: once as the folder below the base address and once as the
    // name of the manifest in it.
    EXPECT_EQ(http.Requests()[0].url, "https://cdn.test/ab/linux/linux");

    h.StepFrames(20);
    EXPECT_FALSE(ResourceLoader::In()->isAssetBundleReady());
    EXPECT_FALSE(plain->isDone()) << "held behind the bundle load";
    // The held load has not even read its source, so it is not merely waiting to report its
    // result.
    EXPECT_EQ(source.reads["a"], 0);

    // This answers the manifest request. The bundle it names is then answered at once by the
    // responder, and both loads can run.
    http.Respond(http.LastId(), engine::HttpResult::Success(manifest));
    ASSERT_TRUE(h.StepUntil(60, [&] { return ResourceLoader::In()->PendingCount() == 0; }));
    EXPECT_TRUE(ResourceLoader::In()->isAssetBundleReady());
    ASSERT_NE(title->GetAsset<TextAsset>(), nullptr);
    EXPECT_EQ(title->GetAsset<TextAsset>()->text, "Deepvault");
    EXPECT_EQ(title->progress(), 1.0f);
    EXPECT_TRUE(plain->isDone());
    EXPECT_EQ(Lines(engine::LogLevel::Info, "[AB] AssetBundleManager.Initialize() completed - elapsed "), 1u);
}

// --- web text ---

TEST_F(ResourceLoaderTest, WebRequestsGiveTheBodyOrTheErrorTextNeverBoth) {
    // One request with what the client answers and what the caller must receive. Exactly one of
    // result and error is filled in each case.
    struct Case {
        const char* name;
        std::string url;
        std::optional<engine::HttpResult> answer;
        std::optional<std::string> result;
        std::optional<std::string> error;
        // How many requests must reach the client. It is 0 for a refused address, which is turned
        // down before anything is sent.
        size_t requests;
    };
    const std::vector<Case> cases = {
        {"an answer", "https://time.test/now", engine::HttpResult::Success("12345"), "12345", std::nullopt,
         1},
        {"an error status", "https://time.test/gone",
         engine::HttpResult::Failure("HTTP/1.1 404 Not Found", 404), std::nullopt, "HTTP/1.1 404 Not Found",
         1},
        {"a network error", "https://time.test/down", engine::HttpResult::Failure("Could not resolve host"),
         std::nullopt, "Could not resolve host", 1},
        {"plain http elsewhere", "http://time.test/now", std::nullopt, std::nullopt,
         "only https addresses are requested", 0},
        {"no address", "", std::nullopt, std::nullopt, "only https addresses are requested", 0},
    };
    ResourceLoader* loader = ResourceLoader::In();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fake client keeps its requests from case to case, so each case compares the
        // difference and not the total.
        const size_t before = http.Requests().size();
        http.SetResponder([&c](const std::string&) { return c.answer; });
        std::optional<std::string> result;
        std::optional<std::string> error;
        int calls = 0;
        loader->RequestWebStr(
            c.url,
            [&](const std::string& text) {
                result = text;
                ++calls;
            },
            [&](const std::string& text) {
                error = text;
                ++calls;
            });
        // This holds for refused addresses too. Their error also comes in a later frame, so a
        // caller can finish its own set-up before either callback runs.
        EXPECT_EQ(calls, 0) << "never answered inside the call";
        h.StepFrames(5);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(error, c.error);
        // Together with the two comparisons above, one call means that exactly one callback ran,
        // and ran once.
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(http.Requests().size() - before, c.requests);
    }
}

TEST_F(ResourceLoaderTest, AWebRequestThatNeverAnswersTimesOutAndIsCancelled) {
    ResourceLoader* loader = ResourceLoader::In();
    // With a limit of 2 s, the check at 1.5 s must find the request still pending and the one at
    // 2.5 s must find it ended.
    loader->SetWebTimeout(2.0);
    std::optional<std::string> error;
    bool result = false;
    loader->RequestWebStr(
        "https://time.test/slow?key=SECRETKEY123", [&](const std::string&) { result = true; },
        [&](const std::string& text) { error = text; });
    h.StepSeconds(1.5);
    EXPECT_FALSE(error.has_value());
    EXPECT_EQ(http.Pending(), 1u);
    h.StepSeconds(1.0);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(*error, "timed out after 2.000 s");
    EXPECT_EQ(http.Pending(), 0u) << "given back to the client";
    // An answer after the time-out reaches nobody.
    EXPECT_FALSE(http.Respond(http.LastId(), engine::HttpResult::Success("late")));
    h.StepFrames(3);
    EXPECT_FALSE(result);
    // The warning names the scheme and host alone. The path and the query are left out, because a
    // query can carry a key.
    EXPECT_EQ(Lines(engine::LogLevel::Warning, "web request to https://time.test timed out"), 1u);
    EXPECT_EQ(Lines(engine::LogLevel::Warning, "SECRETKEY123"), 0u) << "no address is logged whole";
    EXPECT_EQ(Lines(engine::LogLevel::Warning, "/slow"), 0u);
}

TEST_F(ResourceLoaderTest, AWebRequestWhoseLoaderGoesAwayIsCancelledWithoutAnAnswer) {
    ResourceLoader* loader = ResourceLoader::In();
    int calls = 0;
    loader->RequestWebStr(
        "https://time.test/now", [&](const std::string&) { ++calls; }, [&](const std::string&) { ++calls; });
    // One frame lets the request reach the client, so that there is something pending to cancel.
    h.StepFrames(1);
    ASSERT_EQ(http.Pending(), 1u);
    // Destroying the owner ends the routine that waits for the answer. The request must be given
    // back, and neither callback may run, since whoever asked may be gone as well.
    engine::Object::Destroy(loader->Owner());
    h.StepFrames(2);
    EXPECT_EQ(http.Pending(), 0u);
    EXPECT_EQ(calls, 0);
}

TEST_F(ResourceLoaderTest, TheClockServiceQueriesGoThroughTheLoaderWhileItLives) {
    TimeQuery::SetSettings({"https://time.test", "ABCDEFGHIJ12", ""});
    ResourceLoader::In()->SetWebTimeout(1.0);
    std::optional<int64_t> utc;
    TimeQuery::QueryUTCTime([&](int64_t t) { utc = t; });
    // The query is sent inside the call, so the request is visible without stepping a frame.
    ASSERT_EQ(http.Requests().size(), 1u);
    // The client alone would wait for ever; the loader's time-out answers the query.
    h.StepSeconds(1.5);
    // A failed query answers with 0. The optional keeps that apart from no answer at all, which is
    // what the second half of the test expects.
    EXPECT_EQ(utc, 0);
    EXPECT_EQ(http.Pending(), 0u);

    engine::Object::Destroy(ResourceLoader::In()->Owner());
    h.StepFrames(1);
    // Cleared so that the 0 from the first query cannot be taken for an answer to the second.
    utc.reset();
    TimeQuery::QueryUTCTime([&](int64_t t) { utc = t; });
    h.StepSeconds(1.5);
    EXPECT_FALSE(utc.has_value()) << "straight to the client again, which never answers";
    // The settings are static and would otherwise stay in force for the tests that follow.
    TimeQuery::SetSettings({});
}

// A real client and a loopback server: an error status with an error page reaches onError only.
TEST(ResourceLoaderHttpTest, ANotFoundPageFromARealServerReachesOnError) {
    httplib::Server server;
    server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("<html>the error page</html>", "text/html");
    });
    // Binding before the thread starts makes the chosen port known here, and the system picks a
    // free one, so parallel runs do not collide.
    const int port = server.bind_to_any_port("127.0.0.1");
    // Checked before the thread exists, so a failed bind can leave the test with nothing to join.
    ASSERT_GT(port, 0);
    std::thread thread([&] { server.listen_after_bind(); });

    {
        // The inner block ends the harness and the client before the server is stopped.
        engine::testing::Harness h;
        engine::HttpCurl curl(h.GetRuntime());
        engine::Http::SetCurrent(&curl);
        std::optional<std::string> result;
        std::optional<std::string> error;
        // The address is plain http, which is refused for other hosts, as the table of cases above
        // shows. A loopback address is let through.
        ResourceLoader::In()->RequestWebStr(
            "http://127.0.0.1:" + std::to_string(port) + "/missing",
            [&](const std::string& text) { result = text; }, [&](const std::string& text) { error = text; });
        EXPECT_TRUE(h.StepUntil(2000, [&] {
            // Frames pass much faster than a real network answers. Waiting briefly for activity
            // keeps the 2000 steps from running out first, and the wait is skipped once an answer
            // is there.
            if (!error && !result) curl.WaitForActivity(10);
            return error.has_value() || result.has_value();
        }));
        EXPECT_FALSE(result.has_value());
        ASSERT_TRUE(error.has_value());
        // Only the status number is looked for, since the rest of the wording is up to the client.
        EXPECT_NE(error->find("404"), std::string::npos) << *error;
        // The client is a local of this block, so it is withdrawn before it is destroyed.
        engine::Http::SetCurrent(nullptr);
    }
    // Stopping the server makes the listening call in the thread return. Without it the join below
    // would wait for ever.
    server.stop();
    thread.join();
}

}  // namespace
