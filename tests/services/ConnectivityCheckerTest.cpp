// The game's connection check over the platform's connectivity: overlapping checks share one GET,
// every caller is answered once and never inside Check, and a time-out or the forced offline
// switch answers false.
#include "services/ConnectivityChecker.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/HttpFake.h"
#include "services/ServicesWorld.h"

namespace {

// Fixture with one checker that lives through all the cases of a test, while the services below it
// are rebuilt by each UseAddress. A check left unfinished in one case would therefore show up in
// the next.
class ConnectivityCheckerWorld : public servicestest::ServicesWorld {
protected:
    // The connectivity GETs `url` through the fake client, giving up after one second.
    void UseAddress(std::optional<engine::HttpResult> answer, std::optional<bool> forced = std::nullopt) {
        // The fake gives the same answer to each request, and nullopt stands for a server that
        // stays silent. A new client is made on each call, so its request list starts empty.
        http = std::make_unique<engine::HttpFake>(harness.GetRuntime(),
                                                  [answer](const std::string&) { return answer; });
        platform::PlatformSettings settings;
        settings.connectivity.url = "http://check.example/ok.txt";
        settings.connectivity.timeoutSeconds = 1.0;
        UseServices(settings, http.get());
        // Set on the services just built, since a switch set on the previous ones would be lost.
        // With nullopt no answer is forced and the request decides.
        services->GetConnectivity().SetForced(forced);
    }
    // The services were given a raw pointer to `http`. They are dropped in the destructor body,
    // which runs before the members are destroyed, so they go before the client they point to.
    ~ConnectivityCheckerWorld() override { DropServices(); }

    std::unique_ptr<engine::HttpFake> http;
    ConnectivityChecker checker;
    std::vector<std::string> answers;
};

// One row of the table below; `requests` is the number of GETs expected for both checks together.
struct CheckCase {
    const char* label;
    std::optional<engine::HttpResult> answer;  // nullopt: the server never answers
    std::optional<bool> forced;
    const char* expected;
    size_t requests;
};

TEST_F(ConnectivityCheckerWorld, OverlappingChecksShareOneRequestAndEachCallerHearsOnceLater) {
    const CheckCase cases[] = {
        {"online", engine::HttpResult::Success("ok"), std::nullopt, "true", 1},
        {"HTTP error", engine::HttpResult::Failure("could not resolve host"), std::nullopt, "false", 1},
        {"time-out", std::nullopt, std::nullopt, "false", 1},
        {"forced offline", engine::HttpResult::Success("ok"), false, "false", 0},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.label);
        UseAddress(c.answer, c.forced);
        answers.clear();
        // The two checks are made without a frame in between, so the second one arrives while the
        // first is pending. The prefixes "a:" and "b:" tell the callers apart and show that they
        // are answered in the order they asked.
        checker.Check(
            [this](bool online) { answers.push_back(std::string("a:") + (online ? "true" : "false")); });
        checker.Check(
            [this](bool online) { answers.push_back(std::string("b:") + (online ? "true" : "false")); });
        EXPECT_TRUE(answers.empty()) << "no answer inside Check";
        // The wait has to outlast the one-second time-out, or the silent server's case would still
        // be pending.
        harness.StepFrames(120);
        EXPECT_EQ(answers,
                  (std::vector<std::string>{std::string("a:") + c.expected, std::string("b:") + c.expected}));
        // One GET serves both callers. Forced offline expects none, although its server would have
        // answered "ok".
        EXPECT_EQ(http->Requests().size(), c.requests);
        EXPECT_FALSE(checker.IsChecking());
    }
}

// Without services there is nothing to ask, yet the caller's contract holds: no answer inside
// Check, then a single false within two frames.
TEST_F(ConnectivityCheckerWorld, WithoutPlatformServicesTheNetworkCountsAsUnreachable) {
    DropServices();
    std::vector<bool> seen;
    checker.Check([&](bool online) { seen.push_back(online); });
    EXPECT_TRUE(seen.empty());
    harness.StepFrames(2);
    EXPECT_EQ(seen, std::vector<bool>{false});
}

}  // namespace
