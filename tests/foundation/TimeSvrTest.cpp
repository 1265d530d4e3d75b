// The server-synchronised clock and the web queries against a loopback server: no basis, the
// five-minute refresh, failures that keep the basis, unreadable answers, refused settings and
// addresses, and the country and public-address queries.
#include "foundation/TimeSvr.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/DeviceClock.h"
#include "engine/core/Object.h"
#include "engine/io/HttpCurl.h"
#include "engine/io/HttpFake.h"
#include "engine/testing/Harness.h"
#include "foundation/TimeQuery.h"
#include "foundation/TimeTest.h"

namespace {

// Runs the server-synchronised clock and its web queries over real HTTP against a small server on
// its own thread at a loopback port. A fixture test sets the answer, triggers a query and steps
// quarter-second frames until a callback, the clock's state or a log line shows the result. The
// answer and the recorded parameters are shared by both threads under one mutex. The HTTP client,
// the settings and the clock instance are global to the process, so tests that set them put them
// back at the end. Tests without the fixture use plain checks, a fake client or a replaced query
// function.
constexpr const char* kKey = "ABCDEF123456";

// A quarter of a second is exact in binary, so frame times add up without rounding: 40 frames are
// exactly 10 s, and five minutes are 1200 frames.
engine::testing::HarnessOptions QuarterSecondFrames() {
    engine::testing::HarnessOptions options;
    options.step = 0.25;
    return options;
}

class TimeSvrTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A clock left over from an earlier test would bring its basis along, and the tests here
        // start from none.
        if (TimeSvr::HasInstance()) TimeSvr::In().Destroy();
        // Runs on the server's thread, hence the lock. It records the parameters before answering,
        // so once a test sees an answer its query is already in the list.
        server_.Get("/v2/get-time-zone", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            queries_.push_back(req.params);
            res.status = status_;
            res.set_content(body_, "application/json");
        });
        // Shares the status with the time-zone answer but has its own body, and its requests are
        // not counted by QueryCount.
        server_.Get("/ip", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            res.status = status_;
            res.set_content(ipBody_, "text/plain");
        });
        server_.set_keep_alive_max_count(1);  // close after each answer, so stopping does not wait
        // Binding comes before the thread and the settings because both need the port, which the
        // system picks.
        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        TimeQuery::SetHttp(&http_);
        // The first address is only the base; the query code adds the /v2/get-time-zone path
        // itself. The address for the public-address query is given whole.
        TimeQuery::SetSettings({Url(""), kKey, Url("/ip")});
    }
    void TearDown() override {
        // Stopping makes listen_after_bind return, without which the join would wait forever. The
        // join in turn has to finish before the mutex and the list that the handlers use are
        // destroyed.
        server_.stop();
        thread_.join();
        // The client is a member of this fixture, so the global pointer to it must be gone before
        // the fixture is.
        TimeQuery::SetHttp(nullptr);
        TimeQuery::SetSettings({});
        TimeSvr::In().Destroy();
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // Holds for every later request until the next call. The status also applies to /ip, the body
    // does not.
    void Answer(int status, std::string body) {
        std::lock_guard lock(mutex_);
        status_ = status;
        body_ = std::move(body);
    }
    size_t QueryCount() {
        std::lock_guard lock(mutex_);
        return queries_.size();
    }
    // Needs at least one recorded query: back() on an empty vector is undefined.
    httplib::Params LastQuery() {
        std::lock_guard lock(mutex_);
        return queries_.back();
    }
    // Frames step far faster than a socket answers, so each unfinished check first waits briefly
    // for HTTP activity; otherwise the frame limit could be used up before the answer arrives.
    // Returns false when the limit is reached, which callers assert on.
    bool StepUntil(const std::function<bool()>& done) {
        return harness_.StepUntil(2000, [&] {
            if (!done()) http_.WaitForActivity(10);
            return done();
        });
    }
    // Steps frames, reading nothing, until this much real time has passed since start-up.
    void StepRealUntil(double seconds) {
        // The time is absolute, not a duration: it stops on the first frame at or past it, and
        // steps nothing if that moment has already gone by.
        while (engine::Time::RealSinceStartup() < seconds)
            harness_.StepFrames(1);
    }
    bool LogHas(std::string_view text) { return harness_.LogLines().Contains(text); }

    // Must stay above the client, which is built from its runtime; members are destroyed in
    // reverse, so the client also goes first.
    engine::testing::Harness harness_{QuarterSecondFrames()};
    engine::HttpCurl http_{harness_.GetRuntime()};
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    // Guards the status, both bodies and the recorded queries.
    std::mutex mutex_;
    int status_ = 200;
    // The timestamp is one second before 2024-03-05 15:00:00 UTC.
    std::string body_ = R"({"status":"OK","timestamp":1709650799})";
    std::string ipBody_ = "203.0.113.7\n";
    std::vector<httplib::Params> queries_;
};

TEST_F(TimeSvrTest, WithoutABasisItReadsTheDeviceUtcAndQueriesOnTheFirstReadAfterFiveMinutes) {
    TimeSvr& svr = TimeSvr::In();
    // Half a second short of the five minutes: a read here must not start a query.
    StepRealUntil(299.5);
    EXPECT_EQ(svr.NowJs(), engine::DeviceClock::Get().UtcNowMs());
    EXPECT_FALSE(svr.isTimeQuerying());
    EXPECT_FALSE(svr.initialized());
    StepRealUntil(300.25);
    int refreshed = 0;
    // Registered before the read that starts the query, so the count covers that refresh from its
    // beginning.
    svr.AddTimeRefreshed(engine::Delegate<void()>([&] { ++refreshed; }));
    EXPECT_EQ(svr.NowJs(), engine::DeviceClock::Get().UtcNowMs())
        << "the read that starts a query uses the old basis";
    EXPECT_TRUE(svr.isTimeQuerying());

    ASSERT_TRUE(StepUntil([&] { return svr.initialized(); }));
    EXPECT_FALSE(svr.isTimeQuerying());
    EXPECT_EQ(refreshed, 1);
    ASSERT_EQ(QueryCount(), 1u);
    const httplib::Params query = LastQuery();
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    // Params is a multimap sorted by name, so the expected pairs are in alphabetical order.
    // Comparing the whole list also catches a parameter too many.
    const Pairs expected{
        {"by", "zone"}, {"fields", "timestamp"}, {"format", "json"}, {"key", kKey}, {"zone", "UTC"}};
    EXPECT_EQ(Pairs(query.begin(), query.end()), expected);
    // The answer's seconds plus half the (short) round trip, whole seconds only.
    EXPECT_GE(*svr.svrBasisTime(), 1709650799000);
    // Leaves room for a correction of up to two whole seconds.
    EXPECT_LE(*svr.svrBasisTime(), 1709650801000);
    EXPECT_EQ(*svr.svrBasisTime() % 1000, 0);
    EXPECT_TRUE(LogHas("[Time] LocalNow: "));

    // Real time moves the server time; the device clock does not.
    const int64_t before = svr.NowJs();
    // Puts the device clock back an hour. 40 frames of 0.25 s must still give 10000 ms; a clock
    // reading the device would drop by nearly an hour instead.
    harness_.Device().SetUtcNowMs(engine::DeviceClock::Get().UtcNowMs() - 3'600'000);
    harness_.StepFrames(40);
    EXPECT_EQ(svr.NowJs() - before, 10000);
    for (const auto& line : harness_.LogLines().Lines())
        EXPECT_EQ(line.message.find(kKey), std::string::npos)
            << "no request address is logged: " << line.message;
}

TEST_F(TimeSvrTest, AFailedRefreshKeepsTheBasisAndTheNextReadQueriesAgain) {
    TimeSvr& svr = TimeSvr::In();
    // Asks for a query at once, without waiting for the five minutes.
    svr.RequestTimeRefresh();
    ASSERT_TRUE(StepUntil([&] { return svr.initialized(); }));
    const int64_t basis = *svr.svrBasisTime();
    const float refreshedAt = svr.realtimeRefreshed();

    Answer(500, "oops");
    // The interval counts from the last successful refresh, not from start-up.
    StepRealUntil(refreshedAt + 300.5);
    // Called for its side effect only: the read is what starts the overdue query.
    svr.NowJs();
    ASSERT_TRUE(svr.isTimeQuerying());
    // Waits for the query to end rather than for initialized(), which has been true since the
    // first answer.
    ASSERT_TRUE(StepUntil([&] { return !svr.isTimeQuerying(); }));
    EXPECT_TRUE(LogHas("[Time] QueryUTCTime: failed! - "));
    EXPECT_EQ(*svr.svrBasisTime(), basis);
    // Because the refresh time stays as it was, the clock is still overdue and the very next read
    // below may query again.
    EXPECT_EQ(svr.realtimeRefreshed(), refreshedAt);

    Answer(200, R"({"timestamp":1709660000})");
    svr.NowJs();
    EXPECT_TRUE(svr.isTimeQuerying()) << "nothing waits after a failure";
    ASSERT_TRUE(StepUntil([&] { return !svr.isTimeQuerying(); }));
    // This answer is later than the first one by more than two hours, so the bound proves that the
    // basis was replaced.
    EXPECT_GE(*svr.svrBasisTime(), 1709660000000);
    EXPECT_EQ(QueryCount(), 3u);
}

TEST_F(TimeSvrTest, AnAnswerWithoutTimestampIsAParseFailureReportedAsZero) {
    TimeSvr& svr = TimeSvr::In();
    int refreshed = 0;
    svr.AddTimeRefreshed(engine::Delegate<void()>([&] { ++refreshed; }));
    // Optional, to tell a callback that never ran from one that reported 0.
    std::optional<int64_t> result;
    Answer(200, R"({"status":"OK","zoneName":"UTC"})");
    svr.SyncTime([&](int64_t t) { result = t; });
    ASSERT_TRUE(StepUntil([&] { return result.has_value(); }));
    EXPECT_EQ(*result, 0);
    EXPECT_TRUE(LogHas("[Time] QueryUTCTime: Parsing Exception - "));
    EXPECT_FALSE(svr.initialized());
    EXPECT_EQ(refreshed, 0);
    EXPECT_FALSE(LogHas("LocalNow:")) << "a zero result is not logged as a time";
}

TEST(TimeQueryParseTest, UtcAnswersAndTheRoundTripCorrection) {
    struct Case {
        const char* body;
        // Half the round trip in whole seconds, added before the conversion to milliseconds:
        // (1709650799 + 1) * 1000 = 1709650800000.
        int64_t half;
        std::optional<int64_t> expected;
    };
    // The timestamp must be a non-negative number inside a JSON object: a quoted number, -5 and a
    // bare array are each refused.
    const std::vector<Case> cases{
        {R"({"timestamp":1709650799})", 1, 1709650800000},
        {R"({"timestamp":1709650799,"status":"OK"})", 0, 1709650799000},
        {R"({"status":"OK"})", 0, std::nullopt},
        {R"({"timestamp":"1709650799"})", 0, std::nullopt},
        {R"({"timestamp":-5})", 0, std::nullopt},
        {R"([1709650799])", 0, std::nullopt},
        {"not json", 0, std::nullopt},
        {"", 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        std::string error;
        EXPECT_EQ(TimeQuery::ParseUtcAnswer(c.body, c.half, error), c.expected);
        // The error text is filled exactly when there is no value.
        EXPECT_EQ(error.empty(), c.expected.has_value());
    }
}

TEST(TimeQueryCheckTest, KeysAddressesAndIpAddresses) {
    EXPECT_TRUE(TimeQuery::IsValidKey("ABCDEF123456"));
    // One character short, one too many, lower case, and the right length with a punctuation mark.
    for (const char* key : {"", "ABCDEF12345", "ABCDEF1234567", "abcdef123456", "ABCDEF12345!"})
        EXPECT_FALSE(TimeQuery::IsValidKey(key)) << key;

    // Plain http passes here only for loopback hosts, with or without a port or path.
    for (const char* url :
         {"https://time.example", "http://127.0.0.1:8080", "http://localhost/x", "http://[::1]:9/"})
        EXPECT_TRUE(TimeQuery::IsAllowedAddress(url)) << url;
    // The second address merely begins like a loopback one, so the host has to be compared whole;
    // the last has a scheme but no host.
    for (const char* url :
         {"http://time.example", "http://127.0.0.1.evil.example", "ftp://time.example", "", "https://"})
        EXPECT_FALSE(TimeQuery::IsAllowedAddress(url)) << url;

    for (const char* ip : {"203.0.113.7", "2001:db8::1", "::1"})
        EXPECT_TRUE(TimeQuery::IsIpAddress(ip)) << ip;
    for (const char* ip : {"", "1.2.3.4&key=X", "1.2.3", "256.1.1.1", " 1.2.3.4", "example.com"})
        EXPECT_FALSE(TimeQuery::IsIpAddress(ip)) << ip;
    EXPECT_EQ(TimeQuery::Encode("2001:db8::1"), "2001%3Adb8%3A%3A1");
}

TEST_F(TimeSvrTest, CountryQueriesSendOnlyAnEncodedIpAddress) {
    Answer(
        200,
        R"({"countryCode":"KR","cityName":"Seoul","zoneName":"Asia/Seoul","gmtOffset":32400,"timestamp":1})");
    // The outer optional says whether the callback ran, the inner one whether it brought a
    // country. Assigning an empty inner value still fills the outer.
    std::optional<std::optional<TimeQuery::Country>> got;
    TimeQuery::QueryCountry("2001:db8::1", [&](std::optional<TimeQuery::Country> c) { got = c; });
    ASSERT_TRUE(StepUntil([&] { return got.has_value(); }));
    ASSERT_TRUE(got->has_value());
    const TimeQuery::Country& country = **got;
    EXPECT_EQ(country.countryCode, "KR");
    EXPECT_EQ(country.countryName, std::nullopt) << "an absent text stays absent";
    EXPECT_EQ(country.cityName, "Seoul");
    EXPECT_EQ(country.zoneName, "Asia/Seoul");
    EXPECT_EQ(country.gmtOffset, 32400);
    const httplib::Params query = LastQuery();
    // The server has already decoded the parameter, so the plain address here shows that the
    // colons survived the encoding.
    EXPECT_EQ(query.find("ip")->second, "2001:db8::1");
    EXPECT_EQ(query.count("key"), 1u);
    EXPECT_EQ(query.find("by")->second, "ip");

    // An address that would rewrite the query never leaves the device.
    got.reset();
    TimeQuery::QueryCountry("1.2.3.4&key=OTHER", [&](std::optional<TimeQuery::Country> c) { got = c; });
    ASSERT_TRUE(StepUntil([&] { return got.has_value(); }));
    EXPECT_FALSE(got->has_value());
    // Still the one query from the first part: the refusal happened before any request.
    EXPECT_EQ(QueryCount(), 1u);
    EXPECT_TRUE(LogHas("[Time] QueryCountry: failed! - the address is no IP address"));

    got.reset();
    // Valid JSON, yet too little for a country. The missing countryName is not the reason, since
    // the first answer lacked it too.
    Answer(200, R"({"countryCode":"KR"})");
    TimeQuery::QueryCountry("203.0.113.7", [&](std::optional<TimeQuery::Country> c) { got = c; });
    ASSERT_TRUE(StepUntil([&] { return got.has_value(); }));
    EXPECT_FALSE(got->has_value());
    EXPECT_TRUE(LogHas("[Time] QueryCountry: Parsing Exception - "));
}

TEST_F(TimeSvrTest, ThePublicAddressIsTrimmedAndAFailureCallsNothing) {
    std::optional<std::string> address;
    TimeQuery::QueryIpAddr([&](std::string a) { address = a; });
    ASSERT_TRUE(StepUntil([&] { return address.has_value(); }));
    EXPECT_EQ(*address, "203.0.113.7");

    address.reset();
    Answer(404, "");
    TimeQuery::QueryIpAddr([&](std::string a) { address = a; });
    // A failure never calls back, so the log line is the only sign that the query has ended.
    ASSERT_TRUE(StepUntil([&] { return LogHas("[Time] QueryIpAddr: failed! - "); }));
    // Gives a late callback two more frames to show up.
    harness_.StepFrames(2);
    EXPECT_FALSE(address.has_value());
}

TEST(TimeQueryRefusalTest, MissingOrUnsafeSettingsAndEmptyErrorsAreReportedOnALaterFrame) {
    engine::testing::Harness harness;
    // Fails each request with an empty error text, for which the query must supply its own
    // wording.
    engine::HttpFake http(harness.GetRuntime(), [](const std::string&) {
        return std::optional<engine::HttpResult>(engine::HttpResult::Failure(""));
    });
    TimeQuery::SetHttp(&http);
    struct Case {
        TimeQuerySettings settings;
        const char* line;
        // How many requests may reach the client: refused settings stop the query before it sends
        // anything.
        size_t requests;
    };
    const std::vector<Case> cases{
        {{}, "[Time] QueryUTCTime: failed! - no service address set", 0},
        {{"http://time.example", kKey, ""},
         "[Time] QueryUTCTime: failed! - the service address must be https",
         0},
        {{"https://time.example", "short", ""}, "[Time] QueryUTCTime: failed! - no valid service key set", 0},
        {{"https://time.example", kKey, ""}, "[Time] QueryUTCTime: failed! - Result is empty!", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TimeQuery::SetSettings(c.settings);
        // Clearing keeps a line from an earlier case from passing for this one; the request list
        // is not cleared, hence the difference below.
        harness.LogLines().Clear();
        const size_t before = http.Requests().size();
        std::optional<int64_t> result;
        TimeQuery::QueryUTCTime([&](int64_t t) { result = t; });
        EXPECT_FALSE(result.has_value()) << "never answered inside the call";
        harness.StepFrames(3);
        EXPECT_EQ(result, 0);
        EXPECT_TRUE(harness.LogLines().Contains(c.line));
        EXPECT_EQ(http.Requests().size() - before, c.requests);
    }
    TimeQuery::SetHttp(nullptr);
    TimeQuery::SetSettings({});
}

TEST(TimeTestComponentTest, SyncsOnceAndWorksOutTheResetTimesFromTheServerTime) {
    engine::testing::Harness harness;
    if (TimeSvr::HasInstance()) TimeSvr::In().Destroy();
    int queries = 0;
    // Holds the clock's callback, so the test decides on which frame the answer arrives.
    std::function<void(int64_t)> pending;
    TimeSvr::In().SetTimeQueryFunc([&](std::function<void(int64_t)> done) {
        ++queries;
        pending = std::move(done);
    });
    auto* test = engine::Object::Create("TimeTest")->AddComponent<TimeTest>();
    harness.StepFrames(3);
    EXPECT_EQ(queries, 1);
    EXPECT_FALSE(test->Done());
    pending(1709650800000);  // 2024-03-05 15:00:00 UTC
    harness.StepFrames(2);
    ASSERT_TRUE(test->Done());
    EXPECT_EQ(queries, 1);
    // 15:00 plus 18 hours (64800000 ms) is the next 09:00 UTC.
    EXPECT_EQ(test->NextNineTs(), 1709715600000);  // 09:00 the next day
    ASSERT_EQ(test->NextFifteenLocal().size(), 49u);
    EXPECT_EQ(test->TestResetTime().size(), 49u);
    // The query function refers to this test's locals, so the clock must not outlive them.
    TimeSvr::In().Destroy();
}

}  // namespace
