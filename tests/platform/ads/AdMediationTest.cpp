// The rewarded-ad stand-in: initialisation, loads and shows answered on later frames, the
// countdown deciding the reward, the three reward orders, display failures and the trace.
#include "platform/ads/AdMediation.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/StandInTest.h"

namespace platform {
namespace {

using testing::Recorder;
using testing::TraceNames;

// Drives the ad mediation frame by frame in a headless harness and checks which events arrive, on
// which frame and in what order. The fixture joins the mediation's events to one recorder and
// gives it a scripted presenter that plays the viewer. A test scripts an outcome, makes the call,
// steps the harness and compares the recorded entries, and in several tests also the trace. A show
// needs a loaded advertisement and a load needs an initialised mediation, so most show tests begin
// with MakeReady.
class AdsTest : public ::testing::Test {
protected:
    // Inside namespace platform a plain `testing` means platform::testing, which is why
    // GoogleTest's own names are written with a leading `::` in these tests.
    AdsTest() : harness_(testing::StepOptions()) {
        AdSettings settings;
        settings.unitId = "unit-a";
        ads_ = std::make_unique<AdMediation>(settings);
        presenter_ = std::make_shared<ScriptedAdPresenter>();
        ads_->SetPresenter(presenter_);
        ads_->onInitialized += recorder_.On("initialized");
        ads_->onLoaded += recorder_.On("loaded");
        // Written out instead of using On, because the error text has to become part of the
        // recorded entry.
        ads_->onLoadFailed +=
            [this](const std::string&, const std::string& error) { recorder_.Note("loadFailed:" + error); };
        ads_->onDisplayFailed += [this](const std::string&, const std::string& error, const AdRecord&) {
            recorder_.Note("displayFailed:" + error);
        };
        ads_->onDisplayed += recorder_.On("displayed");
        ads_->onClicked += recorder_.On("clicked");
        ads_->onHidden += recorder_.On("hidden");
        ads_->onRewardReceived += recorder_.On("reward");
        // Keeps the whole record as well as noting the event, so a test can check its fields
        // afterwards.
        ads_->onRevenuePaid += [this](const std::string&, const AdRecord& info) {
            revenue_ = info;
            recorder_.Note("revenue");
        };
    }

    // Initialised and loaded; the recorder then counts frames from here.
    void MakeReady() {
        // Can be called again within one test: Initialize is ignored once it has succeeded, while
        // the load is needed each time because a show uses up the advertisement. It must return
        // void, as ASSERT_TRUE leaves by a plain return.
        ads_->Initialize();
        harness_.StepFrames(1);
        ads_->LoadRewardedAd("");
        harness_.StepFrames(1);
        ASSERT_TRUE(ads_->IsRewardedAdReady(""));
        recorder_.Clear();
        recorder_.Restart();
    }

    // Declared first so that it exists before the recorder, whose constructor reads the frame
    // counter, and is destroyed last. The mediation comes after the recorder so that its handlers
    // cannot outlive what they write to.
    engine::testing::Harness harness_;
    Recorder recorder_;
    std::unique_ptr<AdMediation> ads_;
    std::shared_ptr<ScriptedAdPresenter> presenter_;
    AdRecord revenue_;
};

// An empty `seen` does not mean that nothing was answered: the fixture has no handler for a failed
// initialisation, so only the trace tells "Fails" from "Never".
struct InitCase {
    const char* name;
    Outcome<> outcome;
    std::vector<std::string> seen;
    std::vector<std::string> trace;
};

// AdsTest already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class AdsInitTest : public AdsTest, public ::testing::WithParamInterface<InitCase> {};

TEST_P(AdsInitTest, AnswersAsScriptedOnLaterFrames) {
    const InitCase& c = GetParam();
    ads_->InitializeScript().Push(c.outcome);
    ads_->Initialize();
    EXPECT_TRUE(recorder_.Seen().empty()) << "never on the caller's stack";
    // Thirty frames are 3.75 s, well past the longest scripted delay of 1 s, so a repeated or
    // unwanted answer would show up too.
    harness_.StepFrames(30);
    EXPECT_EQ(recorder_.Seen(), c.seen);
    EXPECT_EQ(TraceNames(ads_->GetTrace()), c.trace);
}

// A delay turns into frames by dividing by the step: 1.0 / 0.125 = 8, hence "initialized@8".
// Without a delay the answer comes on the next frame.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, AdsInitTest,
    ::testing::ValuesIn(std::vector<InitCase>{
        {"NextFrame", Outcome<>::Succeed(), {"initialized@1"}, {"call:Initialize", "answer:Initialized"}},
        {"Late", Outcome<>::Succeed(1.0), {"initialized@8"}, {"call:Initialize", "answer:Initialized"}},
        {"Fails", Outcome<>::Fail("offline"), {}, {"call:Initialize", "answer:InitializeFailed"}},
        {"Never", Outcome<>::Never(), {}, {"call:Initialize"}},
    }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsTest, InitialisesOnceAndRetriesAfterAFailure) {
    ads_->InitializeScript().Push(Outcome<>::Fail("offline"));
    ads_->Initialize();
    harness_.StepFrames(2);
    EXPECT_FALSE(ads_->IsInitialized());
    // Only one outcome was scripted and the failure took it, so this retry gets the default
    // answer, a success on the next frame.
    ads_->Initialize();
    ads_->Initialize();  // ignored while the first answer is due
    harness_.StepFrames(2);
    ads_->Initialize();  // ignored once initialised
    harness_.StepFrames(2);
    EXPECT_TRUE(ads_->IsInitialized());
    // The count runs from the fixture's construction: the failure is answered by frame 2, the
    // retry is made on frame 2 and answered on frame 3. A single entry proves that the two ignored
    // calls added no answer of their own.
    EXPECT_EQ(recorder_.Seen(), (std::vector<std::string>{"initialized@3"}));
}

// `ready` is what IsRewardedAdReady must say at the end; `initialise` is false for the case that
// loads too early.
struct LoadCase {
    const char* name;
    bool initialise;
    Outcome<> outcome;
    std::vector<std::string> seen;
    bool ready;
};

class AdsLoadTest : public AdsTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(AdsLoadTest, AnswersAsScripted) {
    const LoadCase& c = GetParam();
    if (c.initialise) {
        ads_->Initialize();
        harness_.StepFrames(1);
    }
    // Drops the "initialized" entry and restarts the count, so the expected frames are measured
    // from the load call alone.
    recorder_.Clear();
    recorder_.Restart();
    ads_->LoadScript().Push(c.outcome);
    ads_->LoadRewardedAd("");
    harness_.StepFrames(40);
    EXPECT_EQ(recorder_.Seen(), c.seen);
    EXPECT_EQ(ads_->IsRewardedAdReady(""), c.ready);
    // Readiness belongs to one ad unit: a unit that was never loaded stays unready even in the
    // cases where the load succeeds.
    EXPECT_EQ(ads_->IsRewardedAdReady("unit-b"), false);
}

// "BeforeInitialise" scripts a success and still expects a failure, since the missing
// initialisation decides first. Even that refusal arrives as an event on the next frame and not
// during the call.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, AdsLoadTest,
    ::testing::ValuesIn(std::vector<LoadCase>{
        {"Loaded", true, Outcome<>::Succeed(), {"loaded@1"}, true},
        // Ready after 2.5 s: the game's one-second polls find it at the third.
        {"LoadedLate", true, Outcome<>::Succeed(2.5), {"loaded@20"}, true},
        {"NoFill", true, Outcome<>::Fail("no fill"), {"loadFailed:no fill@1"}, false},
        {"NeverReady", true, Outcome<>::Never(), {}, false},
        {"BeforeInitialise", false, Outcome<>::Succeed(), {"loadFailed:the SDK is not initialised@1"}, false},
    }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsTest, ClosingAfterTheCountdownPaysTheRewardThenHides) {
    MakeReady();
    ads_->ShowRewardedAd("", "shop");
    EXPECT_TRUE(recorder_.Seen().empty());
    harness_.StepFrames(1);
    ASSERT_TRUE(presenter_->IsShowing());
    EXPECT_DOUBLE_EQ(presenter_->LastRequest().countdownSeconds, 5.0);
    EXPECT_EQ(presenter_->LastRequest().placement, "shop");
    EXPECT_FALSE(ads_->IsRewardedAdReady("")) << "an advertisement is shown once";
    // The scripted viewer closes as the 5-s countdown ends, 40 frames after it appeared.
    harness_.StepFrames(45);
    // The show is called on frame 0 and displayed on frame 1; 5.0 / 0.125 = 40 frames later, on
    // frame 41, the viewer closes, and the events follow on frame 42. Reward and hidden share that
    // frame, so their order in the list is what counts.
    EXPECT_EQ(recorder_.Seen(),
              (std::vector<std::string>{"displayed@1", "revenue@1", "reward@42", "hidden@42"}));
    EXPECT_EQ(revenue_.network, "local");
    EXPECT_EQ(revenue_.unitId, "unit-a");
    EXPECT_EQ(revenue_.placement, "shop");
    // The revenue event is raised even though the amount is zero, so listeners run as they would
    // for a paid impression.
    EXPECT_EQ(revenue_.revenue, 0.0);
    EXPECT_EQ(ads_->UnitRevenue("unit-a"), 0.0);
}

TEST_F(AdsTest, ClosingEarlyOnlyHides) {
    MakeReady();
    // 4.875 / 0.125 = 39 frames, so an advertisement displayed on frame 1 closes on frame 40 and
    // is reported hidden on frame 41.
    presenter_->PushCloseAfter(4.875);  // one frame short of the countdown
    ads_->ShowRewardedAd("");
    harness_.StepFrames(60);
    EXPECT_EQ(recorder_.Seen(), (std::vector<std::string>{"displayed@1", "revenue@1", "hidden@41"}));
    auto hidden = testing::TraceLinesNamed(ads_->GetTrace(), "Hidden");
    ASSERT_EQ(hidden.size(), 1u);
    EXPECT_EQ(hidden[0]["earned"], false);
    // Multiples of an eighth are exact in binary floating point, so the watched time adds up
    // without rounding error.
    EXPECT_DOUBLE_EQ(hidden[0]["watchedSeconds"].get<double>(), 4.875);
}

struct OrderCase {
    const char* name;
    AdShowOutcome outcome;
    std::vector<std::string> seen;  // after the close at frame 41
    std::vector<std::string> trace;
};

class AdsRewardOrderTest : public AdsTest, public ::testing::WithParamInterface<OrderCase> {};

// No closing time is scripted, so the viewer stays for the full countdown and earns the reward in
// each case; only the order and delay of the two last events differ.
TEST_P(AdsRewardOrderTest, DeliversRewardAndHiddenInTheScriptedOrder) {
    const OrderCase& c = GetParam();
    MakeReady();
    ads_->PushShowOutcome(c.outcome);
    ads_->ShowRewardedAd("");
    harness_.StepFrames(80);
    std::vector<std::string> expected{"displayed@1", "revenue@1"};
    expected.insert(expected.end(), c.seen.begin(), c.seen.end());
    EXPECT_EQ(recorder_.Seen(), expected);
    std::vector<std::string> trace = TraceNames(ads_->GetTrace());
    // Only the end of the trace is compared, as the lines for initialising, loading and showing
    // come before it.
    std::vector<std::string> tail(trace.end() - static_cast<long>(c.trace.size()), trace.end());
    EXPECT_EQ(tail, c.trace);
}

// Hidden arrives on frame 42 in all three cases. A reward 1 s later adds 8 frames and lands on 50;
// one 3 s later adds 24 and lands on 66, still within the 80 frames stepped.
INSTANTIATE_TEST_SUITE_P(Orders, AdsRewardOrderTest,
                         ::testing::ValuesIn(std::vector<OrderCase>{
                             {"RewardBeforeHidden",
                              AdShowOutcome::RewardBeforeHidden(),
                              {"reward@42", "hidden@42"},
                              {"answer:RewardReceived", "answer:Hidden"}},
                             // 1 s after hidden: inside the game's 2.5-s wait.
                             {"RewardShortlyAfterHidden",
                              AdShowOutcome::RewardAfterHidden(1.0),
                              {"hidden@42", "reward@50"},
                              {"answer:Hidden", "answer:RewardReceived"}},
                             // 3 s after hidden: past the game's wait, so the game counts a failure.
                             {"RewardLateAfterHidden",
                              AdShowOutcome::RewardAfterHidden(3.0),
                              {"hidden@42", "reward@66"},
                              {"answer:Hidden", "answer:RewardReceived"}},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsTest, DisplayFailsWithoutAnAdvertisementWhileOneShowsOrWhenScripted) {
    ads_->Initialize();
    harness_.StepFrames(1);
    recorder_.Clear();
    recorder_.Restart();
    ads_->ShowRewardedAd("");
    harness_.StepFrames(1);
    EXPECT_EQ(recorder_.Seen(), (std::vector<std::string>{"displayFailed:no advertisement is loaded@1"}));

    MakeReady();
    // Keeps the first advertisement on screen, so that the second show meets one that is still
    // open.
    presenter_->PushNeverClose();
    ads_->ShowRewardedAd("");
    harness_.StepFrames(1);
    // The open advertisement is already used up, so nothing is loaded either; the expected error
    // shows that the check for an open one wins.
    ads_->ShowRewardedAd("");
    harness_.StepFrames(1);
    EXPECT_EQ(recorder_.Seen(),
              (std::vector<std::string>{"displayed@1", "revenue@1",
                                        "displayFailed:an advertisement is already showing@2"}));
    // Both are done by hand on frame 2 and reported on frame 3, the click before the close. The
    // countdown has barely begun, so no reward comes between them.
    ASSERT_TRUE(presenter_->Click());
    ASSERT_TRUE(presenter_->Close());
    harness_.StepFrames(1);
    EXPECT_EQ(recorder_.Seen().back(), "hidden@3");
    EXPECT_EQ(recorder_.Seen()[recorder_.Seen().size() - 2], "clicked@3");

    MakeReady();
    ads_->PushShowOutcome(AdShowOutcome::DisplayFailed("renderer lost"));
    ads_->ShowRewardedAd("");
    // Two frames more than the answer needs, to show that neither a display nor a revenue event
    // follows the failure.
    harness_.StepFrames(3);
    EXPECT_EQ(recorder_.Seen(), (std::vector<std::string>{"displayFailed:renderer lost@1"}));
    EXPECT_FALSE(presenter_->IsShowing());
    EXPECT_FALSE(ads_->IsRewardedAdReady("")) << "the failed advertisement is used up; the game loads again";
}

TEST_F(AdsTest, AStandInDestroyedBeforeItsAnswersDeliversNothing) {
    MakeReady();
    ads_->ShowRewardedAd("");
    harness_.StepFrames(1);
    ASSERT_TRUE(presenter_->IsShowing());
    int events = 0;
    ads_->onHidden += [&](const std::string&, const AdRecord&) { ++events; };
    ads_.reset();
    EXPECT_FALSE(presenter_->IsShowing()) << "the screen goes with its SDK";
    // Sixty frames are 7.5 s, longer than the 5-s countdown, so a close still pending from the
    // destroyed mediation would have come due.
    harness_.StepFrames(60);
    EXPECT_EQ(events, 0);
}

TEST_F(AdsTest, TraceLinesCarryTimeFrameAndSdkAndNeverTheKey) {
    ads_->SetSdkKey("secret-key-value");
    ads_->Initialize();
    harness_.StepFrames(1);
    auto lines = Trace::ReadLines(ads_->GetTrace().Path());
    // One line each for SetSdkKey, Initialize and its answer; the indexes below rely on this
    // order.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(ads_->GetTrace().Path().filename(), "ads.jsonl");
    EXPECT_EQ(lines[0]["sdk"], "ads");
    EXPECT_EQ(lines[0]["call"], "SetSdkKey");
    EXPECT_EQ(lines[0]["hasKey"], true);
    EXPECT_EQ(lines[2]["answer"], "Initialized");
    EXPECT_EQ(lines[2]["frame"].get<int64_t>(), lines[1]["frame"].get<int64_t>() + 1);
    // The key was set before the only step, and one frame is 125 ms, so its line is stamped
    // exactly that much before the present clock.
    EXPECT_EQ(lines[0]["t"].get<int64_t>(), harness_.Device().UtcNowMs() - 125);
    for (const auto& line : lines)
        EXPECT_EQ(engine::DumpJson(line).find("secret-key-value"), std::string::npos);
}

}  // namespace
}  // namespace platform
