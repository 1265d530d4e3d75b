// The rewarded-ad service over the mediation stand-in, on real time: the polls and the no-ad
// dialog, the show and its answer after "hidden", the 2.5-s grace for a late reward, replaced
// requests, the paused game, the bought ad removal, a missing backend and a failed display.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/boot/ServiceBootLinks.h"
#include "data/rules/CondiMan.h"
#include "data/rules/ConditionKind.h"
#include "data/save/Shop.h"
#include "data/save/UserDataMan.h"
#include "data/tables/Constant.h"
#include "platform/Outcome.h"
#include "services/ads/AdsWorld.h"
#include "services/ads/Ads_Velmora.h"
#include "services/ads/MediationAds.h"
#include "services/sdk/AttributionSdkManager.h"

namespace {

using adstest::AdsWorld;
using Strings = std::vector<std::string>;

// The count comes from the live save, which the world opens afresh for the test, so it starts at
// zero and the tests can compare it with absolute numbers.
uint64_t AdsWatched() {
    return CondiMan::GetValueFromUserData(ConditionKind::Ad, 0);
}

// Runs at the world's default step of 0.125 s, which binary floating point holds exactly: 3.0 s is
// 24 frames, and journal stamps such as "@3" carry no rounding drift.
class RewardedAdsTest : public AdsWorld {};

TEST_F(RewardedAdsTest, NoAdEverReadyFailsAfterFivePollsWithTheDialog) {
    // The script must be set before StartAds, because Initialize starts the first load.
    Sdk().LoadScript().SetDefault(platform::Outcome<>::Never());
    StartAds();
    Ask();
    harness.StepSeconds(10.0);
    // The polls are one second apart, so the fifth gives up at 5 s, inside the 6 s announced to
    // the wait overlay. The request is answered before the overlay goes and the dialog appears.
    EXPECT_EQ(journal.Seen(), (Strings{"wait6@0", "answer:Failure@5", "hideWait@5", "noAdDialog@5"}));
    EXPECT_EQ(presenter->ShownCount(), 0u);
    EXPECT_FALSE(ads->HasPending());
}

TEST_F(RewardedAdsTest, AnAdReadyByTheThirdPollIsShownAndAnsweredOnlyAfterItCloses) {
    // Ready at 2.5 s, the ad misses the poll at 2 s and is found by the one at 3 s. StartAds is
    // not used here: its four frames would use up 0.5 s of the load before the request and shift
    // those polls.
    Sdk().LoadScript().Push(platform::Outcome<>::Succeed(2.5));
    ads = std::make_shared<RewardedAdsManager>(screens);
    AdsManager::Install(ads);
    ads->Initialize();
    journal.Restart();
    Ask();
    EXPECT_FALSE(ads->IsRewardedAdReady());
    harness.StepSeconds(3.0);
    // Shown at the third poll: the 1-s wait, two frames, the ad (the presenter closes it after 5 s).
    EXPECT_EQ(journal.Seen(), (Strings{"wait6@0", "wait1@3", "snapshot:Exit@3"}));
    // This reaches 8 s after the request. The ad opens two frames (0.25 s) after the poll at 3 s,
    // so its 5 s end no earlier than 8.25 s.
    harness.StepSeconds(5.0);
    EXPECT_TRUE(answers.empty()) << "the ad is still on screen";
    EXPECT_TRUE(presenter->IsShowing());
    harness.StepSeconds(2.0);
    ASSERT_EQ(answers, std::vector<eResult>{eResult::Success});
    EXPECT_EQ(journal.Count("hideWait"), 2u) << "after the show's two frames and 0.2 s after the answer";
    EXPECT_EQ(journal.Count("snapshot:Unpaused"), 1u);
    EXPECT_EQ(AdsWatched(), 1u);
    // The recorder joins key and sub-name with a slash, so an event with an empty sub-name ends in
    // one.
    EXPECT_EQ(dispatch->events, Strings{"AD_Watch_RV_SUM/"});
    EXPECT_TRUE(ads->IsRewardedAdReady()) << "the next ad was loaded after the close";
}

// The delay counts from the moment the ad is hidden, not from the request.
struct LateRewardCase {
    double rewardAfterHidden;
    eResult answer;
};

// A fine step, so the 2.5-s limit falls between frames.
class LateRewardTest : public AdsWorld, public ::testing::WithParamInterface<LateRewardCase> {
protected:
    // At 1/64 s a delay of 2.4 s is first reached at 2.40625 s and one of 2.6 s at 2.609375 s,
    // clearly either side of the limit. At the default step 2.4 s would be noticed only at 2.5 s,
    // on the limit itself.
    LateRewardTest() : AdsWorld(1.0 / 64) {}
};

TEST_P(LateRewardTest, ARewardAfterHiddenCountsOnlyWithinTheGrace) {
    StartAds();
    Sdk().PushShowOutcome(platform::AdShowOutcome::RewardAfterHidden(GetParam().rewardAfterHidden));
    Ask();
    // Long enough for the opening waits, the 5 s ad and the whole grace period, so a failure has
    // been answered too.
    harness.StepSeconds(12.0);
    EXPECT_EQ(answers, std::vector<eResult>{GetParam().answer});
    EXPECT_EQ(AdsWatched(), GetParam().answer == eResult::Success ? 1u : 0u);
    EXPECT_EQ(journal.Count("hideWait"), GetParam().answer == eResult::Success ? 2u : 3u)
        << "a failure also hides the end's wait";
}

INSTANTIATE_TEST_SUITE_P(Grace, LateRewardTest,
                         ::testing::Values(LateRewardCase{2.4, eResult::Success},
                                           LateRewardCase{2.6, eResult::Failure}));

TEST_F(RewardedAdsTest, ASecondRequestFailsTheFirstOnceAndIsAnsweredItself) {
    Sdk().LoadScript().Push(platform::Outcome<>::Succeed(2.5));
    ads = std::make_shared<RewardedAdsManager>(screens);
    AdsManager::Install(ads);
    ads->Initialize();
    std::vector<eResult> first;
    AdsManager::In().ShowRewardVideoAds([&first](eResult result) { first.push_back(result); });
    harness.StepSeconds(1.5);
    Ask();
    // No frame has run since the second request, so the replaced callback is answered inside that
    // call.
    EXPECT_EQ(first, std::vector<eResult>{eResult::Failure});
    harness.StepSeconds(12.0);
    EXPECT_EQ(first, std::vector<eResult>{eResult::Failure}) << "the replaced request hears once";
    EXPECT_EQ(answers, std::vector<eResult>{eResult::Success});
    EXPECT_EQ(presenter->ShownCount(), 1u) << "the first poll was stopped";
}

struct PausedCase {
    const char* label;
    platform::OutcomeKind load;
    double seconds;
    eResult answer;
};

class PausedTest : public AdsWorld, public ::testing::WithParamInterface<PausedCase> {};

TEST_P(PausedTest, EverythingRunsOnRealTimeWhileTheGameIsPaused) {
    const PausedCase& c = GetParam();
    // Stopped before StartAds, so the load, the polls, the ad and the closing waits all run with
    // scaled time at zero. The world's destructor sets the scale back to 1.
    engine::Time::SetScale(0.0f);
    Sdk().LoadScript().SetDefault({c.load, {}, 0});
    StartAds();
    Ask();
    harness.StepSeconds(c.seconds);
    EXPECT_EQ(answers, std::vector<eResult>{c.answer});
}

// The ready case needs time for the opening waits, the 5 s ad and the answer after it; the other
// ends exactly on the fifth poll, at 5 s.
INSTANTIATE_TEST_SUITE_P(AtTimeScale0, PausedTest,
                         ::testing::Values(PausedCase{"ready", platform::OutcomeKind::Succeed, 7.5, eResult::Success},
                                           PausedCase{"never ready", platform::OutcomeKind::Never, 5.0,
                                                      eResult::Failure}));

TEST_F(RewardedAdsTest, BoughtAdRemovalPaysOnTheNextFrameWithTheConditionAndTheEvent) {
    // With the pack owned, a request shows no ad yet still counts as a watched one and sends the
    // same event.
    UserDataMan::data().shop()->Buy(Constant::Product::AD_REMOVE_PACK);
    StartAds();
    Ask();
    EXPECT_TRUE(answers.empty()) << "never on the caller's stack";
    harness.StepFrames(1);
    EXPECT_EQ(answers, std::vector<eResult>{eResult::Success});
    EXPECT_EQ(presenter->ShownCount(), 0u);
    EXPECT_EQ(AdsWatched(), 1u);
    EXPECT_EQ(dispatch->events, Strings{"AD_Watch_RV_SUM/"});
}

TEST_F(RewardedAdsTest, WithoutABackendNothingIsReadyAndAShowFailsAfterHalfASecond) {
    // Initialize is left out on purpose: that is what leaves the service without a backend.
    ads = std::make_shared<RewardedAdsManager>(screens);
    AdsManager::Install(ads);
    EXPECT_FALSE(ads->IsRewardedAdReady());
    Ask();
    // Three frames, then two more, put the checks at 0.375 s and 0.625 s, either side of the
    // half-second wait.
    harness.StepSeconds(0.375);
    EXPECT_TRUE(answers.empty());
    harness.StepSeconds(0.25);
    EXPECT_EQ(answers, std::vector<eResult>{eResult::Failure});
    EXPECT_EQ(journal.Seen().front(), "wait0.5@0");
    EXPECT_EQ(AdsWatched(), 0u);
    EXPECT_TRUE(dispatch->events.empty());
}

TEST_F(RewardedAdsTest, AFailedDisplayAnswersFailureAndLoadsAgain) {
    StartAds();
    // The scripted outcome serves one show only, so the second request below plays a normal ad.
    Sdk().PushShowOutcome(platform::AdShowOutcome::DisplayFailed("no fill"));
    Ask();
    harness.StepSeconds(2.0);
    EXPECT_EQ(answers, std::vector<eResult>{eResult::Failure});
    EXPECT_TRUE(ads->IsRewardedAdReady()) << "loaded again after the failure";
    answers.clear();
    Ask();
    harness.StepSeconds(8.0);
    EXPECT_EQ(answers, std::vector<eResult>{eResult::Success});
}

TEST_F(RewardedAdsTest, FailedLoadsAreRetriedEveryThreeSeconds) {
    // The two failures are used up in order, then the default outcome succeeds. Loads start at
    // about 0, 3 and 6 s; StartAds itself takes 0.5 s, so the checks fall at 0.5, 3.5 and 6.75 s,
    // each after the load it judges.
    Sdk().LoadScript().Push({platform::Outcome<>::Fail("no fill"), platform::Outcome<>::Fail("no fill")});
    StartAds();
    EXPECT_FALSE(ads->IsRewardedAdReady());
    harness.StepSeconds(3.0);
    EXPECT_FALSE(ads->IsRewardedAdReady()) << "the second load failed too";
    harness.StepSeconds(3.25);
    EXPECT_TRUE(ads->IsRewardedAdReady());
}

TEST_F(RewardedAdsTest, TheRewardPassesTheRevenueRecordToAttribution) {
    StartAds();
    Ask();
    harness.StepSeconds(8.0);
    ASSERT_EQ(answers, std::vector<eResult>{eResult::Success});
    auto* velmora = dynamic_cast<Ads_Velmora*>(ads->Ads());
    ASSERT_NE(velmora, nullptr);
    // Asserted rather than expected, since the next line dereferences the optional.
    ASSERT_TRUE(velmora->Component()->adInfo.has_value());
    EXPECT_EQ(velmora->Component()->adInfo->unitId, "unit-test");
    size_t tracked = 0;
    for (const engine::Json& line : platform::Trace::ReadLines(services->GetAttribution().GetTrace().Path()))
        tracked += line.value("call", std::string()) == "TrackAdRevenue" ? 1 : 0;
    EXPECT_EQ(tracked, 1u);
}

TEST_F(RewardedAdsTest, TheBootStepInstallsTheServiceOverTheSeam) {
    // The boot step makes its own service, so the fixture's ads pointer stays null and its
    // recording screens are not used; the service is reached through AdsManager::In() instead.
    ASSERT_TRUE(ServiceBootLinks().AdsManagerInitialize());
    auto* service = dynamic_cast<RewardedAdsManager*>(&AdsManager::In());
    ASSERT_NE(service, nullptr);
    // The same four frames StartAds allows for the first load.
    harness.StepFrames(4);
    EXPECT_TRUE(service->IsRewardedAdReady());
    Ask();
    harness.StepSeconds(8.0);
    EXPECT_EQ(answers, std::vector<eResult>{eResult::Success});
}

}  // namespace
