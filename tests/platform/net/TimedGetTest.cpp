// The GET with a time-out behind the connectivity check and the network time: an answer may start
// the next request, and a request still running when its owner goes is dropped.
#include "platform/net/TimedGet.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/io/HttpFake.h"
#include "platform/StandInTest.h"

namespace platform {
namespace {

using testing::Recorder;

// A bare engine::Lifetime to hand to Start as the owner of a request.
struct Owner : engine::Lifetime {};

// The callback runs once the first request is over, so it can call Start on the same TimedGet.
// Were the state cleared after the callback instead, the second request would be wiped as it
// starts. Each answer takes a frame, hence @1 and @2. Thirty frames also outlast both time-outs of
// 2.0 seconds, 16 frames each, which must not fire.
TEST(TimedGet, AnAnswerMayStartTheNextRequest) {
    engine::testing::Harness harness(testing::StepOptions());
    engine::HttpFake http(harness.GetRuntime(),
                          [](const std::string& url) { return engine::HttpResult::Success(url); });
    Owner owner;
    TimedGet get(&http);
    Recorder recorder;
    get.Start(owner, "http://one.example/", 2.0, [&](const engine::HttpResult& first) {
        recorder.Note(first.body);
        EXPECT_FALSE(get.IsRunning()) << "the answer comes after the request is over";
        get.Start(owner, "http://two.example/", 2.0,
                  [&](const engine::HttpResult& second) { recorder.Note(second.body); });
        EXPECT_TRUE(get.IsRunning());
    });
    EXPECT_TRUE(get.IsRunning());
    harness.StepFrames(30);
    EXPECT_EQ(recorder.Seen(), (std::vector<std::string>{"http://one.example/@1", "http://two.example/@2"}));
    EXPECT_FALSE(get.IsRunning());
    EXPECT_EQ(http.Pending(), 0u);
}

TEST(TimedGet, AnUnansweredRequestTimesOutAndGoesWithItsOwner) {
    engine::testing::Harness harness(testing::StepOptions());
    engine::HttpFake http(harness.GetRuntime(), [](const std::string&) { return std::nullopt; });
    Owner owner;
    Recorder recorder;
    {
        // The inner block ends this TimedGet while the fake, the recorder and owner live on, so
        // the effect of its destructor can be checked.
        TimedGet get(&http);
        get.Start(owner, "http://slow.example/", 1.0,
                  [&](const engine::HttpResult& result) { recorder.Note(result.ok ? "ok" : result.error); });
        harness.StepFrames(30);
        EXPECT_EQ(recorder.Seen(), std::vector<std::string>{"timed out@8"});
        EXPECT_EQ(http.Pending(), 0u) << "the request is dropped at the time-out";

        recorder.Clear();
        get.Start(owner, "http://slow.example/", 1.0, recorder.On("answered"));
        // Two of the eight frames before the time-out, so the request is still open when the block
        // ends.
        harness.StepFrames(2);
        EXPECT_EQ(http.Pending(), 1u);
    }
    EXPECT_EQ(http.Pending(), 0u) << "destroyed while running: the request is dropped";
    // Goes well past the old time-out, which must not call back after the destruction.
    harness.StepFrames(30);
    EXPECT_TRUE(recorder.Seen().empty());
}

}  // namespace
}  // namespace platform
