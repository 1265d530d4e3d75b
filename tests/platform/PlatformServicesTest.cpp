// The platform settings, the set of stand-ins built from them, and the trace writer.
#include "platform/PlatformServices.h"

#include <gtest/gtest.h>

#include "platform/StandInTest.h"

namespace platform {
namespace {

TEST(PlatformSettings, ReadsTheBlocksItKnowsAndRefusesWrongTypes) {
    std::string error;
    auto settings = PlatformSettings::Parse(R"({
        "ads": {"unitId": "rv-1", "countdownSeconds": 3},
        "store": {"region": "KR", "applePlatform": true},
        "gameServices": {"account": "tester", "available": false},
        "connectivity": {"url": "http://check.example/"},
        "somethingElse": {"x": 1}
    })",
                                            &error);
    ASSERT_TRUE(settings) << error;
    EXPECT_EQ(settings->ads.unitId, "rv-1");
    EXPECT_DOUBLE_EQ(settings->ads.countdownSeconds, 3);
    // The ads block has no sdkKey and the connectivity block no timeoutSeconds, so these two
    // expectations pin the defaults, an empty text and 5.0.
    EXPECT_EQ(settings->ads.sdkKey, "");
    EXPECT_TRUE(settings->store.applePlatform);
    EXPECT_FALSE(settings->gameServices.available);
    EXPECT_DOUBLE_EQ(settings->connectivity.timeoutSeconds, 5.0);
    EXPECT_FALSE(PlatformSettings::Parse(R"({"ads": {"countdownSeconds": "five"}})", &error));
    // The reason must name the offending field, so that a wrong type can be found in the settings
    // file.
    EXPECT_NE(error.find("countdownSeconds"), std::string::npos);
    EXPECT_FALSE(PlatformSettings::Parse("{", &error));
}

TEST(PlatformServices, EveryStandInWorksWithEmptySettings) {
    engine::testing::Harness harness;
    PlatformServices services;
    PlatformServices::SetCurrent(&services);
    EXPECT_EQ(PlatformServices::Current(), &services);

    int answers = 0;
    // Takes any arguments and ignores them, so one lambda fits callbacks of different signatures.
    auto count = [&](auto&&...) { ++answers; };
    services.Ads().onInitialized += count;
    services.Ads().Initialize();
    services.GetConnectivity().Check(count);
    services.GetNetworkTime().Query(count);
    services.Social().Init(count);
    services.GetAttribution().Start(count);
    services.Database().Root().Child(RealtimeDatabase::kConnectedPath).ReadOnce(count);
    services.Services().onAuthStatusChanged += count;
    services.Services().Authenticate();
    ProductCatalog catalog;
    catalog.AddProduct("p", ProductType::Consumable);
    StoreListener listener;
    listener.onInitialized = count;
    services.Store().Initialize(catalog, listener);
    services.GetAnalytics().CheckDependencies(count);
    services.GetAnalytics().WaitForWorker();
    harness.StepFrames(3);
    EXPECT_EQ(answers, 10);
    EXPECT_EQ(harness.LogLines().Count(engine::LogLevel::Error), 0u);
}

TEST(Trace, AFileThatCannotBeWrittenIsLoggedOnceAndNeverThrows) {
    engine::testing::Harness harness;
    Trace trace("test", "no-such-folder/test.jsonl");
    trace.Call("One");
    trace.Answer("Two");
    // Two entries are attempted but one error is expected, so the second failure must stay silent.
    EXPECT_EQ(harness.LogLines().Count(engine::LogLevel::Error, "cannot write the test trace"), 1u);
    EXPECT_TRUE(Trace::ReadLines(trace.Path()).empty());
}

}  // namespace
}  // namespace platform
