// The push-messaging stand-in: registered handlers, the local token, and messages delivered only
// by hand.
#include "platform/push/PushMessages.h"

#include <gtest/gtest.h>

#include "platform/StandInTest.h"

namespace platform {
namespace {

using testing::Recorder;

// One scripted token request. A failure reaches the game as silence: no note, just
// answer:TokenFailed in the trace.
struct TokenCase {
    const char* name;
    Outcome<> outcome;
    std::vector<std::string> seen;
    std::vector<std::string> trace;
};

class PushTokenTest : public ::testing::TestWithParam<TokenCase> {};

TEST_P(PushTokenTest, HandsOutTheTokenAsScripted) {
    const TokenCase& c = GetParam();
    engine::testing::Harness harness(testing::StepOptions());
    PushMessages push;
    Recorder recorder;
    push.TokenScript().Push(c.outcome);
    // The message handler is left empty; the token handler has to work without it.
    push.Register([&](const std::string& token) { recorder.Note("token:" + token); }, {});
    harness.StepFrames(20);
    EXPECT_EQ(recorder.Seen(), c.seen);
    EXPECT_EQ(testing::TraceNames(push.GetTrace()), c.trace);
    EXPECT_TRUE(harness.LogLines().Contains("push messages: handlers registered"));
}

// The delay counts from Register itself, so 1.0 second at eight frames a second gives @8, and no
// delay gives @1.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, PushTokenTest,
    ::testing::ValuesIn(std::vector<TokenCase>{
        {"NextFrame",
         Outcome<>::Succeed(),
         {"token:local-push-token-1@1"},
         {"call:Register", "answer:Token"}},
        {"Late", Outcome<>::Succeed(1.0), {"token:local-push-token-1@8"}, {"call:Register", "answer:Token"}},
        {"Fails", Outcome<>::Fail("no service"), {}, {"call:Register", "answer:TokenFailed"}},
        {"Never", Outcome<>::Never(), {}, {"call:Register"}},
    }),
    [](const auto& info) { return std::string(info.param.name); });

// The handler gets a message on the frame after Deliver, not inside the call. Once Unregister has
// run, a message is dropped and leaves one MessageDropped line. The frame stepped before
// Unregister matters: it lets the first message reach its handler, so that one adds no such line.
TEST(PushMessages, MessagesReachOnlyARegisteredHandlerOnALaterFrame) {
    engine::testing::Harness harness;
    PushMessages push;
    std::vector<std::string> titles;
    push.Register({}, [&](const PushMessage& message) { titles.push_back(message.title); });
    push.Deliver({"dev", "first", "", engine::Json::object()});
    EXPECT_TRUE(titles.empty());
    harness.StepFrames(1);
    push.Unregister();
    push.Deliver({"dev", "second", "", engine::Json::object()});
    harness.StepFrames(1);
    EXPECT_EQ(titles, std::vector<std::string>{"first"});
    EXPECT_EQ(testing::TraceLinesNamed(push.GetTrace(), "MessageDropped").size(), 1u);
}

}  // namespace
}  // namespace platform
