// The social SDK stand-in: initialisation outcomes and the events it records.
#include "platform/social/SocialSdk.h"

#include <gtest/gtest.h>

#include "platform/StandInTest.h"

namespace platform {
namespace {

using testing::Recorder;
using testing::TraceNames;

// One scripted initialisation, the note its completion should leave and the trace names expected.
struct InitCase {
    const char* name;
    Outcome<> outcome;
    std::vector<std::string> seen;
    std::vector<std::string> trace;
};

class SocialInitTest : public ::testing::TestWithParam<InitCase> {};

TEST_P(SocialInitTest, AnswersTheCompletionAsScripted) {
    const InitCase& c = GetParam();
    engine::testing::Harness harness(testing::StepOptions());
    SocialSdk social;
    Recorder recorder;
    social.InitScript().Push(c.outcome);
    // IsInitialized is read inside the completion, so the state has to be set before the
    // completion runs. The completion takes no argument, so this reading is how a caller tells
    // success from failure.
    social.Init([&] { recorder.Note(social.IsInitialized() ? "initialized" : "notInitialized"); });
    EXPECT_TRUE(recorder.Seen().empty());
    harness.StepFrames(20);
    // Called in each case to show that activation is recorded even when initialisation failed or
    // was never answered.
    social.ActivateApp();
    EXPECT_EQ(recorder.Seen(), c.seen);
    EXPECT_EQ(TraceNames(social.GetTrace()), c.trace);
}

// A delay of 0.5 seconds is four frames at eight to the second, hence @4.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, SocialInitTest,
    ::testing::ValuesIn(std::vector<InitCase>{
        {"NextFrame",
         Outcome<>::Succeed(),
         {"initialized@1"},
         {"call:Init", "answer:InitDone", "call:ActivateApp"}},
        {"Late",
         Outcome<>::Succeed(0.5),
         {"initialized@4"},
         {"call:Init", "answer:InitDone", "call:ActivateApp"}},
        // The completion still runs; the caller sees the SDK is not initialised and tries again later.
        {"Fails",
         Outcome<>::Fail("no network"),
         {"notInitialized@1"},
         {"call:Init", "answer:InitDone", "call:ActivateApp"}},
        {"Never", Outcome<>::Never(), {}, {"call:Init", "call:ActivateApp"}},
    }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SocialSdk, RecordsAppAndPurchaseEventsOnceInitialised) {
    engine::testing::Harness harness;
    SocialSdk social;
    social.LogAppEvent("early");
    social.Init({});
    harness.StepFrames(1);
    social.LogAppEvent("Tutorial_Complete", 2.0, {EventParameter::Text("PurchaseID", "gems")});
    social.LogPurchase(0.99, "USD", {EventParameter::Text("PackageName", "app")});
    // Entry 0 is the early event, refused but still written. Entries 1 and 2 are the Init call and
    // its answer, traced although the completion is empty. Entries 3 and 4 are the app event and
    // the purchase.
    auto lines = Trace::ReadLines(social.GetTrace().Path());
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0]["refused"], "not initialised");
    EXPECT_EQ(lines[3]["sdk"], "social");
    EXPECT_EQ(lines[3]["name"], "Tutorial_Complete");
    EXPECT_EQ(lines[3]["value"], 2.0);
    EXPECT_EQ(lines[4]["amount"], 0.99);
    EXPECT_EQ(lines[4]["currency"], "USD");
    EXPECT_EQ(lines[4]["params"][0]["value"], "app");
}

}  // namespace
}  // namespace platform
