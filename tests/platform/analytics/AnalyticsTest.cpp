// The analytics stand-in: the dependency check on a worker thread handed to the main thread, the
// event sink, and the database's connection probe following the network check.
#include "platform/analytics/Analytics.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "platform/StandInTest.h"
#include "platform/analytics/RealtimeDatabase.h"
#include "platform/net/Connectivity.h"

namespace platform {
namespace {

using testing::Recorder;

// Checks three things: a dependency check that runs on a worker but answers on the main thread,
// the event log written to the trace, and a database whose connection value follows the network
// check. The dependency cases script an outcome, wait for the worker and then step frames, since
// the answer is handed over only while the harness steps. The event tests need no frames, because
// their lines are read straight after the calls. The database shares a Connectivity object with
// its test, which forces the network state before each connection read.
struct CheckCase {
    const char* name;
    Outcome<> outcome;
    std::vector<std::string> seen;
    std::vector<std::string> trace;
};

class AnalyticsCheckTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(AnalyticsCheckTest, AnswersOnTheMainThreadOnALaterFrame) {
    const CheckCase& c = GetParam();
    // Must come before the recorder, which reads the frame counter as it is constructed.
    engine::testing::Harness harness(testing::StepOptions());
    Analytics analytics;
    Recorder recorder;
    const std::thread::id main = std::this_thread::get_id();
    std::thread::id answeredOn;
    analytics.DependencyScript().Push(c.outcome);
    analytics.CheckDependencies([&](DependencyResult status, const std::string& reason) {
        answeredOn = std::this_thread::get_id();
        recorder.Note(status == DependencyResult::Available ? "available" : "unavailable:" + reason);
    });
    // Waiting here takes thread timing out of the test: the worker is done before the first frame,
    // so the answer's frame number is the same on each run. The answer itself must still wait for
    // a step.
    analytics.WaitForWorker();
    EXPECT_TRUE(recorder.Seen().empty());
    harness.StepFrames(12);
    EXPECT_EQ(recorder.Seen(), c.seen);
    EXPECT_EQ(testing::TraceNames(analytics.GetTrace()), c.trace);
    // "Never" delivers no answer, so there is no answering thread to compare.
    if (!c.seen.empty()) {
        EXPECT_EQ(answeredOn, main);
        EXPECT_NE(analytics.LastWorkerThread(), main);
        // A default-constructed id stands for no thread at all; without this check, a worker id
        // that was never recorded would also pass as different from the main thread.
        EXPECT_NE(analytics.LastWorkerThread(), std::thread::id());
    }
}

// "AvailableLate" expects frame 9, one more than the 1.0 / 0.125 = 8 frames of its delay. An
// unavailable result leaves the same trace name as an available one, so only the callback's status
// tells them apart here.
INSTANTIATE_TEST_SUITE_P(Outcomes, AnalyticsCheckTest,
                         ::testing::ValuesIn(std::vector<CheckCase>{
                             {"Available",
                              Outcome<>::Succeed(),
                              {"available@1"},
                              {"call:CheckDependencies", "answer:Dependencies"}},
                             {"AvailableLate",
                              Outcome<>::Succeed(1.0),
                              {"available@9"},
                              {"call:CheckDependencies", "answer:Dependencies"}},
                             {"Unavailable",
                              Outcome<>::Fail("updating"),
                              {"unavailable:updating@1"},
                              {"call:CheckDependencies", "answer:Dependencies"}},
                             {"Never", Outcome<>::Never(), {}, {"call:CheckDependencies"}},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Analytics, ASecondCheckWhileOneRunsAnswersBothCallersOnce) {
    engine::testing::Harness harness;
    Analytics analytics;
    std::vector<std::string> seen;
    // The delay keeps the first check unanswered when the second call arrives. Only one outcome is
    // scripted, and both callers must be answered, in the order in which they asked.
    analytics.DependencyScript().Push(Outcome<>::Succeed(1.0));
    analytics.CheckDependencies([&](DependencyResult, const std::string&) { seen.push_back("first"); });
    analytics.CheckDependencies([&](DependencyResult, const std::string&) { seen.push_back("second"); });
    analytics.WaitForWorker();
    harness.StepFrames(120);
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second"}));
}

TEST(Analytics, ACheckWhoseOwnerIsGoneBeforeTheHandOverDeliversNothing) {
    engine::testing::Harness harness;
    // Declared outside the block so that it outlives the analytics object; a callback that ran
    // after the destruction would still count into a live variable.
    int answers = 0;
    {
        Analytics analytics;
        analytics.CheckDependencies([&](DependencyResult, const std::string&) { ++answers; });
        // Destroyed with the hand-over possibly still queued for the main thread.
    }
    // Gives a queued hand-over several frames in which to run, so a zero count means that it was
    // dropped and not merely late.
    harness.StepFrames(3);
    EXPECT_EQ(answers, 0);
}

TEST(Analytics, AppendsEventsWithTypedParametersAndRefusesNamelessOnes) {
    engine::testing::Harness harness;
    Analytics analytics;
    // JSON has no way to write NaN, so the "Broken" parameter keeps its name and type and its
    // value becomes null.
    analytics.LogEvent("Stage_Play_Detail",
                       {EventParameter::Text("StageId", "s0207"), EventParameter::Integer("StarCount", 3),
                        EventParameter::Double("ConsumeAmount", 2.5),
                        EventParameter::Double("Broken", std::numeric_limits<double>::quiet_NaN())});
    analytics.LogEvent("AD_Watch_RV_SUM");
    analytics.LogEvent("");
    auto lines = Trace::ReadLines(analytics.GetTrace().Path());
    // Three events are logged but only two leave a line; the refused one shows up as a warning in
    // the log instead.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(analytics.GetTrace().Path().filename(), "analytics.jsonl");
    EXPECT_EQ(lines[0]["sdk"], "analytics");
    EXPECT_EQ(lines[0]["name"], "Stage_Play_Detail");
    // Comparing the dumped text fixes the order of the parameters and the type names as well as
    // the values; an integer is written as "long".
    EXPECT_EQ(
        engine::DumpJson(lines[0]["params"]),
        R"([{"name":"StageId","type":"string","value":"s0207"},{"name":"StarCount","type":"long","value":3},)"
        R"({"name":"ConsumeAmount","type":"double","value":2.5},{"name":"Broken","type":"double","value":null}])");
    EXPECT_EQ(lines[1]["params"], engine::Json::array());
    EXPECT_EQ(harness.LogLines().Count(engine::LogLevel::Warning, "without a name"), 1u);
}

TEST(RealtimeDatabase, TheConnectedValueFollowsTheNetworkCheckAndOtherReadsDoNotComplete) {
    engine::testing::Harness harness;
    Connectivity connectivity;
    RealtimeDatabase database(connectivity);
    database.SetDatabaseUrl("https://project.example/db?auth=secret");
    std::vector<std::string> seen;
    auto note = [&](const DatabaseRead& read) {
        // A read that did not complete is kept apart from one that completed with a value other
        // than true.
        seen.push_back(read.completed ? (read.value == true ? "connected" : "not connected") : "incomplete");
    };
    DatabasePath connected = database.Root().Child("/.info/connected/");
    // The slashes at both ends are dropped, so differently written forms of a path name the same
    // place.
    EXPECT_EQ(connected.Path(), ".info/connected");
    connectivity.SetForced(false);
    connected.ReadOnce(note);
    // Lets the first read answer before the network state is switched, so each answer belongs to
    // its own state.
    harness.StepFrames(1);
    connectivity.SetForced(true);
    connected.ReadOnce(note);
    database.Root().Child("Timestamp").ReadOnce(note);
    // Two more reads have been made, yet the count is still one: their answers wait for the next
    // frame.
    EXPECT_EQ(seen.size(), 1u);
    harness.StepFrames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"not connected", "connected", "incomplete"}));
    auto lines = Trace::ReadLines(database.GetTrace().Path());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0]["sdk"], "database");
    EXPECT_EQ(lines[0]["origin"], "https://project.example")
        << "the address's path and query are never traced";
}

}  // namespace
}  // namespace platform
