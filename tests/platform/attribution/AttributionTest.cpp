// The attribution stand-in: its start, its records, and the deep-link handler that never runs.
#include "platform/attribution/Attribution.h"

#include <gtest/gtest.h>

#include "platform/StandInTest.h"

namespace platform {
namespace {

using testing::Recorder;

struct StartCase {
    const char* name;
    Outcome<> outcome;
    std::vector<std::string> seen;
    std::vector<std::string> trace;
};

class AttributionStartTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(AttributionStartTest, AnswersAsScripted) {
    const StartCase& c = GetParam();
    engine::testing::Harness harness(testing::StepOptions());
    Attribution attribution;
    Recorder recorder;
    attribution.StartScript().Push(c.outcome);
    attribution.Start(
        [&](bool ok, const std::string& error) { recorder.Note(ok ? "started" : "failed:" + error); });
    EXPECT_TRUE(recorder.Seen().empty());
    // Twenty frames are 2.5 s, past the longest scripted delay of 1.5 s.
    harness.StepFrames(20);
    EXPECT_EQ(recorder.Seen(), c.seen);
    EXPECT_EQ(testing::TraceNames(attribution.GetTrace()), c.trace);
}

// 1.5 / 0.125 = 12 frames for "Late". A failed start is traced under the name "Started" too; the
// callback's flag and error text carry the difference.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, AttributionStartTest,
    ::testing::ValuesIn(std::vector<StartCase>{
        {"NextFrame", Outcome<>::Succeed(), {"started@1"}, {"call:Start", "answer:Started"}},
        {"Late", Outcome<>::Succeed(1.5), {"started@12"}, {"call:Start", "answer:Started"}},
        {"Fails", Outcome<>::Fail("bad key"), {"failed:bad key@1"}, {"call:Start", "answer:Started"}},
        {"Never", Outcome<>::Never(), {}, {"call:Start"}},
    }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Attribution, RecordsEventsPurchasesAndAdRevenueAndNeverCallsTheLinkHandler) {
    engine::testing::Harness harness;
    AttributionSettings settings;
    settings.devKey = "dev-key-secret";
    Attribution attribution(settings);
    int links = 0;
    attribution.SetDeepLinkHandler([&](const DeepLink&) { ++links; });
    // Sent before Start on purpose: its line must be marked as queued, while the same call after
    // the start must not be.
    attribution.TrackEvent("queued_event");
    attribution.Start();
    harness.StepFrames(1);
    attribution.TrackEvent("Stage_Play_Detail", {EventParameter::Integer("StarCount", 2)});
    attribution.TrackPurchase({"gems", 0.99, "USD", "local-1"});
    attribution.TrackAdRevenue({"local mediation", "USD", 0.0, "unit-a", "local", "shop"});
    harness.StepFrames(30);
    EXPECT_TRUE(attribution.HasDeepLinkHandler());
    EXPECT_EQ(links, 0);
    auto lines = Trace::ReadLines(attribution.GetTrace().Path());
    // In order: the handler, the queued event, Start, its answer, the second event, the purchase
    // and the ad revenue.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0]["call"], "SetDeepLinkHandler");
    EXPECT_EQ(lines[1]["queued"], true);
    EXPECT_FALSE(lines[4].contains("queued"));
    EXPECT_EQ(lines[5]["transactionId"], "local-1");
    EXPECT_EQ(lines[6]["call"], "TrackAdRevenue");
    EXPECT_EQ(lines[6]["currency"], "USD");
    EXPECT_EQ(lines[6]["network"], "local");
    EXPECT_EQ(lines[6]["placement"], "shop");
    for (const auto& line : lines)
        EXPECT_EQ(engine::DumpJson(line).find("dev-key-secret"), std::string::npos);
}

}  // namespace
}  // namespace platform
