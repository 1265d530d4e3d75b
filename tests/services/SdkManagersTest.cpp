// The three SDK wrappers over their stand-ins: the analytics dependency check handed from its
// worker to the main thread, the database probe and `ready`, the server time, the social SDK's
// retried initialisation, and the attribution start and ad revenue.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <thread>

#include "platform/Outcome.h"
#include "services/ServicesWorld.h"
#include "services/sdk/AnalyticsSdkManager.h"
#include "services/sdk/AttributionSdkManager.h"
#include "services/sdk/SocialSdkManager.h"

namespace {

using servicestest::ServicesWorld;

// Fixture for tests that drive the wrappers directly and script the platform's answers. A script
// is pushed before the manager is started, because the start is what uses it.
class SdkManagersWorld : public ServicesWorld {
protected:
    // Starts the check and steps past the frame its answer (if any) is handled on.
    AnalyticsSdkManager& StartAnalytics() {
        // The order matters: the worker is waited for before any frame is stepped, so its answer
        // has been handed over by the time the main thread runs. Stepping first would make the
        // result depend on thread timing.
        AnalyticsSdkManager* manager = AnalyticsSdkManager::In();
        manager->Initialize();
        services->GetAnalytics().WaitForWorker();
        harness.StepFrames(5);
        return *manager;
    }
};

TEST_F(SdkManagersWorld, TheCheckRunsOnAWorkerAndItsAnswerIsHandledOnTheMainThread) {
    AnalyticsSdkManager& manager = StartAnalytics();
    const std::thread::id main = std::this_thread::get_id();
    // A default-constructed id stands for no thread at all. This check rules out that the worker
    // never ran, which the comparison with the main thread alone would let pass.
    EXPECT_NE(services->GetAnalytics().LastWorkerThread(), std::thread::id());
    EXPECT_NE(services->GetAnalytics().LastWorkerThread(), main);
    EXPECT_EQ(manager.ContinuationThread(), main);
    EXPECT_EQ(manager.available, eResult::Success);
}

// One row of the readiness table. For both results, None means that the question has not been
// answered, which is different from Failure.
struct ProbeCase {
    const char* label;
    platform::OutcomeKind dependencies;
    std::optional<bool> online;  // the connectivity's forced answer
    eResult available;
    eResult ready;
    bool isConnection;
    bool probed;
};

// The two stages are chained. The probe is a database read that starts only once the dependencies
// are available, so in the last two rows `ready` stays None and does not become Failure.
TEST_F(SdkManagersWorld, ReadyFollowsBothTheDependenciesAndTheProbe) {
    const ProbeCase cases[] = {
        {"available and connected", platform::OutcomeKind::Succeed, true, eResult::Success, eResult::Success,
         true, true},
        {"available, not connected", platform::OutcomeKind::Succeed, false, eResult::Success,
         eResult::Failure, false, true},
        {"unavailable", platform::OutcomeKind::Fail, true, eResult::Failure, eResult::None, false, false},
        {"never answered", platform::OutcomeKind::Never, true, eResult::None, eResult::None, false, false},
    };
    for (const ProbeCase& c : cases) {
        SCOPED_TRACE(c.label);
        // New services for each row, so that no scripted answer or forced connection is carried
        // over.
        UseServices({}, nullptr);
        services->GetConnectivity().SetForced(c.online);
        if (c.dependencies == platform::OutcomeKind::Fail)
            services->GetAnalytics().DependencyScript().Push(platform::Outcome<>::Fail("no play services"));
        if (c.dependencies == platform::OutcomeKind::Never)
            services->GetAnalytics().DependencyScript().Push(platform::Outcome<>::Never());
        harness.LogLines().Clear();
        // The traces of earlier cases stay in the same files.
        const size_t readsBefore = Calls(services->Database().GetTrace(), "Read").size();
        AnalyticsSdkManager& manager = StartAnalytics();
        // StartAnalytics covers the dependency answer; these further frames leave room for the
        // probe that follows it.
        harness.StepFrames(5);
        EXPECT_EQ(manager.available, c.available);
        EXPECT_EQ(manager.ready, c.ready);
        EXPECT_EQ(manager.isConnection, c.isConnection);
        // The difference to the earlier count is the number of reads in this row: one if the probe
        // ran, else none.
        EXPECT_EQ(Calls(services->Database().GetTrace(), "Read").size() - readsBefore, c.probed ? 1u : 0u);
        if (c.dependencies == platform::OutcomeKind::Fail) {
            EXPECT_EQ(harness.LogLines().Count(engine::LogLevel::Error, "no play services"), 1u);
        }
    }
}

TEST_F(SdkManagersWorld, TestModeIsReadyWithoutAProbeAndTellsTheDeviceTime) {
    ASSERT_NE(GlobalData::Data(), nullptr);
    AnalyticsSdkManager* manager = AnalyticsSdkManager::In();
    std::optional<int64_t> serverTime;
    // Asked before Initialize and outside TestMode, so the time comes from the local database, a
    // few frames later and as 0.
    manager->REQTime([&](int64_t seconds) { serverTime = seconds; });
    EXPECT_FALSE(serverTime) << "answered later, never inside the call";
    harness.StepFrames(2);
    EXPECT_EQ(serverTime, 0) << "the local database keeps no time";

    GlobalData::Data()->TestMode = true;
    StartAnalytics();
    EXPECT_EQ(manager->ready, eResult::Success);
    EXPECT_TRUE(manager->isConnection);
    EXPECT_TRUE(Calls(services->Database().GetTrace(), "Read").empty());
    const int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // In TestMode the answer arrives inside the call. No frame is stepped before it is checked,
    // unlike the first request.
    manager->REQTime([&](int64_t seconds) { serverTime = seconds; });
    ASSERT_TRUE(serverTime);
    // Five seconds of tolerance, because the device clock is read twice and moves on in between.
    EXPECT_NEAR(static_cast<double>(*serverTime), static_cast<double>(now), 5.0);
}

TEST_F(SdkManagersWorld, AFailedSocialInitIsTriedAgainAtTheNextResume) {
    services->Social().InitScript().Push(platform::Outcome<>::Fail("offline"));
    SocialSdkManager* manager = SocialSdkManager::In();
    manager->Initialize();
    harness.StepFrames(3);
    // The app must not be activated on an SDK that failed to initialise.
    EXPECT_FALSE(manager->isReady);
    EXPECT_TRUE(Calls(services->Social().GetTrace(), "ActivateApp").empty());

    // Pausing and resuming arrive through the same runtime switch. They are stepped separately to
    // show that the retry belongs to the resume and the pause leaves the count at one.
    harness.GetRuntime().SetPaused(true);
    harness.StepFrames(2);
    EXPECT_EQ(Calls(services->Social().GetTrace(), "Init").size(), 1u) << "a pause does nothing";
    harness.GetRuntime().SetPaused(false);
    harness.StepFrames(3);
    EXPECT_TRUE(manager->isReady);
    EXPECT_EQ(Calls(services->Social().GetTrace(), "Init").size(), 2u);
    // The successful retry goes on to activate by itself, without waiting for another resume.
    EXPECT_EQ(Calls(services->Social().GetTrace(), "ActivateApp").size(), 1u);

    // Once initialised, a resume only activates again.
    harness.GetRuntime().SetPaused(true);
    harness.GetRuntime().SetPaused(false);
    harness.StepFrames(2);
    EXPECT_EQ(Calls(services->Social().GetTrace(), "Init").size(), 2u);
    // The second activation comes with the init count still at two, so a resume after success does
    // not start the SDK again.
    EXPECT_EQ(Calls(services->Social().GetTrace(), "ActivateApp").size(), 2u);
}

TEST_F(SdkManagersWorld, AttributionStartsWithItsLinkHandlerAndReportsRevenueOnlyWithARecord) {
    AttributionSdkManager* manager = AttributionSdkManager::In();
    manager->Initialize();
    harness.StepFrames(2);
    EXPECT_TRUE(services->GetAttribution().IsStarted());
    EXPECT_TRUE(services->GetAttribution().HasDeepLinkHandler());

    // Without a record there is no network, placement or revenue to report, so the call must leave
    // no trace even though the unit is known.
    manager->AdRevenueAttribution("unit_rv", std::nullopt);
    EXPECT_TRUE(Calls(services->GetAttribution().GetTrace(), "TrackAdRevenue").empty());

    // Unit, network and placement are copied from the record into the report, while the mediation
    // name and the currency are supplied by the manager.
    platform::AdRecord record;
    record.unitId = "unit_rv";
    record.network = "local";
    record.placement = "SkillBonus";
    manager->AdRevenueAttribution("unit_rv", record);
    const std::vector<engine::Json> revenue = Calls(services->GetAttribution().GetTrace(), "TrackAdRevenue");
    ASSERT_EQ(revenue.size(), 1u);
    EXPECT_EQ(revenue[0].at("mediation"), AttributionSdkManager::kMediationPlatform);
    EXPECT_EQ(revenue[0].at("currency"), "USD");
    EXPECT_EQ(revenue[0].at("unit"), "unit_rv");
    EXPECT_EQ(revenue[0].at("network"), "local");
    EXPECT_EQ(revenue[0].at("placement"), "SkillBonus");
}

}  // namespace
