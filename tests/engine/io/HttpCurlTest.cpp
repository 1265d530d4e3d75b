// The real HTTP client against a loopback server: answers, error statuses, time-outs, refused
// connections, owners that go away, and delivery on the main thread in the events step.
#include "engine/io/HttpCurl.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/core/Object.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

// Records the frame and step in which things happen, to place the answer inside the frame.
class PhaseProbe : public FrameSystem {
public:
    explicit PhaseProbe(std::vector<std::string>& trace) : trace_(trace) {}
    void Step(FramePhase phase) override { trace_.push_back(std::string(ToString(phase)) + std::to_string(Time::Frame())); }

private:
    std::vector<std::string>& trace_;
};

// A loopback port that was free a moment ago and has no listener: connections to it are refused.
int ClosedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

class HttpCurlTest : public ::testing::Test {
protected:
    void SetUp() override {
        server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("world \xea\xb0\x80", "text/plain; charset=utf-8");
        });
        server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(64 * 1024, 'x'), "text/plain");
        });
        server_.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        server_.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("the error page", "text/plain");
        });
        server_.Get("/silent", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            released_.wait(lock, [this] { return release_; });
            res.set_content("too late", "text/plain");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    void TearDown() override {
        {
            std::lock_guard lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
        server_.stop();
        thread_.join();
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    // Steps frames, waiting for the network between them, until the flag is set.
    bool StepUntilDone(testing::Harness& h, HttpCurl& http, const bool& done, int maxFrames = 1000) {
        return h.StepUntil(maxFrames, [&] {
            if (!done) http.WaitForActivity(10);
            return done;
        });
    }

    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
};

TEST_F(HttpCurlTest, DeliversTheBodyOnTheMainThreadInTheEventsStepOfALaterFrame) {
    testing::Harness h;
    HttpCurl http(h.GetRuntime());
    std::vector<std::string> trace;
    PhaseProbe probe(trace);
    h.GetRuntime().AddSystem(FramePhase::Update, &probe);

    HttpResult result;
    bool done = false;
    std::thread::id thread;
    const int64_t startFrame = Time::Frame();
    http.Get(Url("/hello"), nullptr, [&](const HttpResult& r) {
        result = r;
        done = true;
        thread = std::this_thread::get_id();
        trace.push_back("answer" + std::to_string(Time::Frame()));
    });
    EXPECT_FALSE(done) << "never answered inside Get";
    EXPECT_EQ(http.Pending(), 1u);
    ASSERT_TRUE(StepUntilDone(h, http, done));
    h.GetRuntime().RemoveSystem(&probe);

    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.body, "world \xea\xb0\x80");
    EXPECT_TRUE(result.error.empty());
    EXPECT_EQ(thread, std::this_thread::get_id());
    EXPECT_EQ(http.Pending(), 0u);
    // The answer came in the events step: before that frame's update step.
    const auto answer = std::find_if(trace.begin(), trace.end(), [](const auto& t) { return t.rfind("answer", 0) == 0; });
    ASSERT_NE(answer, trace.end());
    const std::string frame = answer->substr(6);
    EXPECT_GT(std::stoll(frame), startFrame);
    ASSERT_NE(answer + 1, trace.end());
    EXPECT_EQ(*(answer + 1), "Update" + frame);
}

TEST_F(HttpCurlTest, ReportsErrorStatusesAndNetworkFailuresAsErrorsWithTheirText) {
    struct Case {
        const char* name;
        std::string url;
        long status;
        std::string errorContains;
    };
    const int closedPort = ClosedPort();
    const std::vector<Case> cases = {
        {"missing page", Url("/nothing-here"), 404, "404 Not Found"},
        {"server error", Url("/fail"), 500, "500 Internal Server Error"},
        {"refused connection", "http://127.0.0.1:" + std::to_string(closedPort) + "/", 0, "onnect"},
        {"answer too long", Url("/big"), 200, "longer than 1024 bytes"},
    };
    testing::Harness h;
    HttpSettings settings;
    settings.maxBodyBytes = 1024;
    HttpCurl http(h.GetRuntime(), settings);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpResult result;
        bool done = false;
        http.Get(c.url, nullptr, [&](const HttpResult& r) {
            result = r;
            done = true;
        });
        ASSERT_TRUE(StepUntilDone(h, http, done));
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.status, c.status);
        EXPECT_NE(result.error.find(c.errorContains), std::string::npos) << result.error;
        EXPECT_TRUE(result.body.empty()) << "an error page is not an answer";
    }
}

TEST_F(HttpCurlTest, FollowsRedirectsToTheAnswer) {
    testing::Harness h;
    HttpCurl http(h.GetRuntime());
    HttpResult result;
    bool done = false;
    http.Get(Url("/moved"), nullptr, [&](const HttpResult& r) {
        result = r;
        done = true;
    });
    ASSERT_TRUE(StepUntilDone(h, http, done));
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.body, "world \xea\xb0\x80");
}

TEST_F(HttpCurlTest, AServerThatNeverAnswersTimesOut) {
    testing::Harness h;
    HttpSettings settings;
    settings.connectTimeout = 0.5;
    settings.totalTimeout = 0.3;
    HttpCurl http(h.GetRuntime(), settings);
    HttpResult result;
    bool done = false;
    http.Get(Url("/silent"), nullptr, [&](const HttpResult& r) {
        result = r;
        done = true;
    });
    ASSERT_TRUE(StepUntilDone(h, http, done, 3000));
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.error.find("timed out"), std::string::npos) << result.error;
}

TEST_F(HttpCurlTest, DropsTheAnswerWhenItsOwnerIsDestroyedAndOnCancel) {
    testing::Harness h;
    HttpCurl http(h.GetRuntime());
    Object* owner = Object::Create("Asker");
    int calls = 0;
    http.Get(Url("/silent"), owner, [&](const HttpResult&) { ++calls; });
    const HttpRequestId cancelled = http.Get(Url("/hello"), nullptr, [&](const HttpResult&) { ++calls; });
    bool done = false;
    http.Get(Url("/hello"), nullptr, [&](const HttpResult&) { done = true; });
    EXPECT_TRUE(http.Cancel(cancelled));
    EXPECT_FALSE(http.Cancel(cancelled));
    Object::Destroy(owner);
    ASSERT_TRUE(StepUntilDone(h, http, done));
    h.StepFrames(2);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(http.Pending(), 0u);
}

TEST_F(HttpCurlTest, RefusesOtherSchemesInALaterFrameAndNeverLogsTheAddress) {
    testing::Harness h;
    HttpCurl http(h.GetRuntime());
    for (const std::string url : {"file:///etc/passwd", "ftp://127.0.0.1/", "gopher://x/", "https://", "http://a b/",
                                  "", "javascript:alert(1)"}) {
        SCOPED_TRACE(url);
        HttpResult result;
        bool done = false;
        http.Get(url, nullptr, [&](const HttpResult& r) {
            result = r;
            done = true;
        });
        EXPECT_FALSE(done);
        h.StepFrames(1);
        EXPECT_TRUE(done);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error, "not an http or https address");
    }
    bool done = false;
    http.Get(Url("/nothing-here?key=SECRET123"), nullptr, [&](const HttpResult&) { done = true; });
    ASSERT_TRUE(StepUntilDone(h, http, done));
    for (const LogLine& line : h.LogLines().Lines()) {
        EXPECT_EQ(line.message.find("SECRET123"), std::string::npos) << line.message;
        EXPECT_EQ(line.message.find("nothing-here"), std::string::npos) << line.message;
    }
}

TEST_F(HttpCurlTest, AThrowingCallbackIsReportedAndTheOthersStillRun) {
    testing::Harness h;
    h.ExpectExceptions();
    HttpCurl http(h.GetRuntime());
    int calls = 0;
    bool all = false;
    auto throwing = [&](const HttpResult&) {
        all = ++calls == 3;
        throw std::runtime_error("boom");
    };
    http.Get(Url("/hello"), nullptr, throwing);
    http.Get("ftp://refused/", nullptr, throwing);
    http.Get(Url("/hello"), nullptr, [&](const HttpResult&) { all = ++calls == 3; });
    ASSERT_TRUE(StepUntilDone(h, http, all));
    EXPECT_EQ(h.Exceptions().size(), 2u);
}

TEST(HttpAddress, AllowsOnlyHttpAndHttpsWithAHostAndLogsOnlyTheOrigin) {
    for (const char* url : {"http://example.com", "HTTPS://example.com/a?b=c", "http://127.0.0.1:8080/x",
                            "https://user@host/"}) {
        EXPECT_TRUE(Http::IsAllowedUrl(url)) << url;
    }
    for (const char* url : {"", "http:/x", "https://", "http://:80/", "http://a b", "http://a\nb", "mailto:a@b",
                            "file:///x", "httpx://a"}) {
        EXPECT_FALSE(Http::IsAllowedUrl(url)) << url;
    }
    EXPECT_FALSE(Http::IsAllowedUrl("http://a/" + std::string(9000, 'x')));
    EXPECT_EQ(Http::Origin("HTTPS://Host.example:8443/path?key=SECRET"), "https://Host.example:8443");
    EXPECT_EQ(Http::Origin("https://user:password@host/x"), "https://host");
}

}  // namespace
}  // namespace engine
