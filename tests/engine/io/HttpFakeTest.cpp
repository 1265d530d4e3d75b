// The scriptable HTTP stand-in delivers like the real client: a later frame, owners respected.
#include "engine/io/HttpFake.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

// The responder returns a result for "/time" and "/down" and nullopt for other addresses. A
// nullopt leaves the request pending until the test calls Respond with its id.
TEST(HttpFake, AnswersFromTheResponderInTheNextFrameAndRecordsTheRequests) {
    testing::Harness h;
    HttpFake http(h.GetRuntime(), [](const std::string& url) -> std::optional<HttpResult> {
        if (url.find("/time") != std::string::npos) return HttpResult::Success("{\"timestamp\":1}");
        if (url.find("/down") != std::string::npos) return HttpResult::Failure("HTTP/1.1 503 Service Unavailable", 503);
        return std::nullopt;
    });
    std::vector<HttpResult> results;
    auto record = [&](const HttpResult& r) { results.push_back(r); };
    http.Get("https://svc.example/time", nullptr, record);
    http.Get("https://svc.example/down", nullptr, record);
    const HttpRequestId silent = http.Get("https://svc.example/never", nullptr, record);
    // Get runs no callback itself, although the responder could already answer two of the three
    // requests. The two answers come with the next frame step, in the order they were asked.
    EXPECT_TRUE(results.empty());
    h.StepFrames(1);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_TRUE(results[0].ok);
    EXPECT_EQ(results[0].body, "{\"timestamp\":1}");
    EXPECT_FALSE(results[1].ok);
    EXPECT_EQ(results[1].status, 503);

    // The silent one waits until the test answers it.
    h.StepFrames(10);
    EXPECT_EQ(results.size(), 2u);
    EXPECT_EQ(http.Pending(), 1u);
    // The first Respond settles the request, so the second returns false and "twice" is dropped.
    // Even this answer waits for a frame: results stays at 2 until the step below.
    EXPECT_TRUE(http.Respond(silent, HttpResult::Success("late")));
    EXPECT_FALSE(http.Respond(silent, HttpResult::Success("twice")));
    EXPECT_EQ(results.size(), 2u);
    h.StepFrames(1);
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[2].body, "late");

    // Answered requests stay in the record, in call order, so index 2 is the "/never" one. Its
    // pending flag is cleared once it has been answered.
    ASSERT_EQ(http.Requests().size(), 3u);
    EXPECT_EQ(http.Requests()[2].url, "https://svc.example/never");
    EXPECT_FALSE(http.Requests()[2].pending);
}

TEST(HttpFake, DropsAnswersForDestroyedOwnersAndCancelledRequests) {
    testing::Harness h;
    HttpFake http(h.GetRuntime(), [](const std::string&) { return std::optional(HttpResult::Success("x")); });
    Object* owner = Object::Create("Asker");
    int calls = 0;
    http.Get("https://a.example/", owner, [&](const HttpResult&) { ++calls; });
    const HttpRequestId cancelled = http.Get("https://a.example/", nullptr, [&](const HttpResult&) { ++calls; });
    EXPECT_TRUE(http.Cancel(cancelled));
    // Both the cancel and the destroy must come before the first step, because the responder has
    // an answer for each request and the next frame would deliver it.
    Object::Destroy(owner);
    h.StepFrames(2);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(http.Pending(), 0u);
}

TEST(HttpFake, RefusesTheAddressesTheRealClientRefuses) {
    testing::Harness h;
    // This responder would answer any address with success, so the failure below shows that the
    // address check decides before the responder's answer counts.
    HttpFake http(h.GetRuntime(), [](const std::string&) { return std::optional(HttpResult::Success("x")); });
    HttpResult result;
    http.Get("file:///etc/passwd", nullptr, [&](const HttpResult& r) { result = r; });
    h.StepFrames(1);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "not an http or https address");
}

TEST(HttpFake, IsTheCurrentClientOnlyWhileItLives) {
    testing::Harness h;
    {
        HttpFake http(h.GetRuntime());
        Http::SetCurrent(&http);
        EXPECT_EQ(Http::Current(), &http);
    }
    // Nothing here calls SetCurrent again, so the end of the fake's life must itself clear the
    // pointer. Otherwise Current would point to a dead object.
    EXPECT_EQ(Http::Current(), nullptr);
}

}  // namespace
}  // namespace engine
