// The connectivity check: one GET shared by every caller, the time-out, the forced switch, and
// the network time with the device clock as its fallback.
#include "platform/net/Connectivity.h"

#include <gtest/gtest.h>

#include "engine/io/HttpFake.h"
#include "platform/StandInTest.h"
#include "platform/net/NetworkTime.h"

namespace platform {
namespace {

using testing::Recorder;

// One check: the address, the forced switch and the fake server's answer go in; the notes of two
// callers and the trace names come out.
struct CheckCase {
    const char* name;
    std::string url;
    std::optional<bool> forced;
    std::optional<engine::HttpResult> answer;  // nullopt: the server never answers
    std::vector<std::string> seen;
    std::vector<std::string> trace;
};

class ConnectivityCheckTest : public ::testing::TestWithParam<CheckCase> {};

// Two callers ask before a frame passes, so the second can join the first one's request. Each must
// be answered once, on a later frame, and afterwards neither a check nor a request may be left
// running.
TEST_P(ConnectivityCheckTest, AnswersEveryCallerOnce) {
    const CheckCase& c = GetParam();
    engine::testing::Harness harness(testing::StepOptions());
    // connectivity works through a pointer to this fake, so the fake is declared first and
    // destroyed after it.
    engine::HttpFake http(harness.GetRuntime(), [&](const std::string&) { return c.answer; });
    ConnectivitySettings settings;
    settings.url = c.url;
    settings.timeoutSeconds = 2.0;
    Connectivity connectivity(settings, &http);
    connectivity.SetForced(c.forced);
    Recorder recorder;
    connectivity.Check([&](bool online) { recorder.Note(online ? "a:online" : "a:offline"); });
    connectivity.Check([&](bool online) { recorder.Note(online ? "b:online" : "b:offline"); });
    EXPECT_TRUE(recorder.Seen().empty());
    harness.StepFrames(30);
    EXPECT_EQ(recorder.Seen(), c.seen);
    EXPECT_EQ(testing::TraceNames(connectivity.GetTrace()), c.trace);
    EXPECT_LE(http.Requests().size(), 1u) << "overlapping checks share one request";
    EXPECT_EQ(http.Pending(), 0u);
    EXPECT_FALSE(connectivity.IsChecking());
}

// The trace has a single answer:Checked where both callers share one check, and two where the
// forced switch or an empty address answers each Check by itself. The time-out of 2.0 seconds, at
// eight frames a second, gives @16. The forced switch wins over a server that would say ok, and an
// empty address counts as online. For RefusedAddress the fake never answers, so offline at @1 and
// not at @16 shows that the address itself was turned down.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConnectivityCheckTest,
    ::testing::ValuesIn(std::vector<CheckCase>{
        {"Online",
         "http://check.example/ok.txt",
         std::nullopt,
         engine::HttpResult::Success("ok"),
         {"a:online@1", "b:online@1"},
         {"call:SetForced", "call:Check", "call:Check", "answer:Checked"}},
        {"Error",
         "http://check.example/ok.txt",
         std::nullopt,
         engine::HttpResult::Failure("could not resolve host"),
         {"a:offline@1", "b:offline@1"},
         {"call:SetForced", "call:Check", "call:Check", "answer:Checked"}},
        {"TimedOut",
         "http://check.example/ok.txt",
         std::nullopt,
         std::nullopt,
         {"a:offline@16", "b:offline@16"},
         {"call:SetForced", "call:Check", "call:Check", "answer:Checked"}},
        {"ForcedOffline",
         "http://check.example/ok.txt",
         false,
         engine::HttpResult::Success("ok"),
         {"a:offline@1", "b:offline@1"},
         {"call:SetForced", "call:Check", "call:Check", "answer:Checked", "answer:Checked"}},
        {"ForcedOnline",
         "",
         true,
         std::nullopt,
         {"a:online@1", "b:online@1"},
         {"call:SetForced", "call:Check", "call:Check", "answer:Checked", "answer:Checked"}},
        {"NoAddress",
         "",
         std::nullopt,
         std::nullopt,
         {"a:online@1", "b:online@1"},
         {"call:SetForced", "call:Check", "call:Check", "answer:Checked", "answer:Checked"}},
        {"RefusedAddress",
         "file:///etc/passwd",
         std::nullopt,
         std::nullopt,
         {"a:offline@1", "b:offline@1"},
         {"call:SetForced", "call:Check", "call:Check", "answer:Checked"}},
    }),
    [](const auto& info) { return std::string(info.param.name); });

// An address with no client to fetch it is offline, unlike an empty address, which is online. The
// variable online starts as true, so a false can come just from the callback.
TEST(Connectivity, WithoutAnHttpClientAnAddressIsOffline) {
    engine::testing::Harness harness;
    ConnectivitySettings settings;
    settings.url = "http://check.example/";
    Connectivity connectivity(settings);
    bool answered = false, online = true;
    connectivity.Check([&](bool value) {
        answered = true;
        online = value;
    });
    harness.StepFrames(2);
    EXPECT_TRUE(answered);
    EXPECT_FALSE(online);
}

// A server's body and the UTC milliseconds read from it, or nullopt where the body must be
// refused.
struct TimeCase {
    const char* name;
    std::string body;
    std::optional<int64_t> ms;
};

class NetworkTimeParseTest : public ::testing::TestWithParam<TimeCase> {};

TEST_P(NetworkTimeParseTest, ReadsOnlyBelievableTimes) {
    const TimeCase& c = GetParam();
    EXPECT_EQ(NetworkTime::ParseAnswer(c.body), c.ms);
}

// unixtime and a bare number are seconds, so 1709694000.25 becomes 1709694000250, while unixTimeMs
// is taken as it stands. Five seconds after 1970 is too early to be believed. 1e300 does not fit
// an int64_t, so the range has to be checked before the conversion. A number inside quotes and a
// date text are refused, not parsed.
INSTANTIATE_TEST_SUITE_P(Bodies, NetworkTimeParseTest,
                         ::testing::ValuesIn(std::vector<TimeCase>{
                             {"Seconds", R"({"unixtime": 1709694000})", 1709694000000},
                             {"FractionalSeconds", R"({"unixtime": 1709694000.25})", 1709694000250},
                             {"Milliseconds", R"({"unixTimeMs": 1709694000123})", 1709694000123},
                             {"BareNumber", "1709694000", 1709694000000},
                             {"TooEarly", R"({"unixtime": 5})", std::nullopt},
                             {"TooLate", R"({"unixtime": 1e300})", std::nullopt},
                             {"Text", R"({"unixtime": "1709694000"})", std::nullopt},
                             {"NoTime", R"({"datetime": "2024-03-06T03:00:00Z"})", std::nullopt},
                             {"NotJson", "<html>", std::nullopt},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NetworkTime, AnswersTheNetworkTimeOrTheDeviceClockWhenItFails) {
    engine::testing::Harness harness(testing::StepOptions());
    std::string body = R"({"unixtime": 1800000000})";
    // The fake reads fail and body by reference, so changing them switches what the server does.
    // Each change comes after the frame that answered the query before it, so it touches just the
    // next one.
    bool fail = false;
    engine::HttpFake http(harness.GetRuntime(), [&](const std::string&) -> std::optional<engine::HttpResult> {
        if (fail) return engine::HttpResult::Failure("HTTP/1.1 500 Internal Server Error", 500);
        return engine::HttpResult::Success(body);
    });
    NetworkTimeSettings settings;
    settings.url = "https://time.example/now";
    NetworkTime time(settings, &http);
    std::vector<NetworkTimeResult> results;
    std::vector<int64_t> deviceAtAnswer;
    // The clock is sampled inside the callback, so the fallback time can be compared exactly; a
    // later reading could have moved on.
    auto keep = [&](const NetworkTimeResult& result) {
        results.push_back(result);
        deviceAtAnswer.push_back(harness.Device().UtcNowMs());
    };
    time.Query(keep);
    harness.StepFrames(1);
    fail = true;
    time.Query(keep);
    harness.StepFrames(1);
    fail = false;
    body = "garbage";
    time.Query(keep);
    harness.StepFrames(1);
    ASSERT_EQ(results.size(), 3u);
    EXPECT_TRUE(results[0].fromNetwork);
    EXPECT_EQ(results[0].utcMs, 1800000000000);
    EXPECT_FALSE(results[1].fromNetwork);
    EXPECT_EQ(results[1].utcMs, deviceAtAnswer[1]);
    // The HTTP status reaches the caller inside the error text, next to a time that can still be
    // used.
    EXPECT_NE(results[1].error.find("500"), std::string::npos);
    EXPECT_FALSE(results[2].fromNetwork);

    // With neither an address nor a client the query is still answered on the next frame, from the
    // device clock and with the reason in error.
    NetworkTime unset;
    unset.Query(keep);
    harness.StepFrames(1);
    ASSERT_EQ(results.size(), 4u);
    EXPECT_FALSE(results[3].fromNetwork);
    EXPECT_EQ(results[3].error, "no time address set");
}

TEST(NetworkTime, AServerThatNeverAnswersTimesOutToTheDeviceClock) {
    engine::testing::Harness harness(testing::StepOptions());
    // Without an answer function the fake leaves the request open, so the time-out has to end it:
    // 1.0 second is eight frames, hence timed out@8.
    engine::HttpFake http(harness.GetRuntime());
    NetworkTimeSettings settings;
    settings.url = "https://time.example/now";
    settings.timeoutSeconds = 1.0;
    NetworkTime time(settings, &http);
    Recorder recorder;
    time.Query([&](const NetworkTimeResult& result) { recorder.Note(result.error); });
    harness.StepFrames(20);
    EXPECT_EQ(recorder.Seen(), (std::vector<std::string>{"timed out@8"}));
    EXPECT_EQ(http.Pending(), 0u) << "the request is cancelled";
}

}  // namespace
}  // namespace platform
