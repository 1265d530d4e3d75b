// The advertisement screen: its countdown, the close button before and after it ends, the
// advertisement area, and the taps it keeps from the game below.
#include "platform/ui/AdScreenPresenter.h"

#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "platform/ads/AdMediation.h"
#include "platform/ui/AdScreen.h"
#include "platform/ui/ScreenTest.h"

namespace platform {
namespace {

// Runs the real AdMediation and AdScreenPresenter together and watches both ends: taps go in
// through the pointer system, and the events that come out land in one recorder in order of
// arrival. The fixture initializes the mediation and loads one rewarded ad, then each test opens
// the screen with ShowNow and steps frames or seconds from there. Recorded entries are compared
// only up to their "@".
class AdScreenTest : public testing::ScreenTest {
protected:
    AdScreenTest() {
        ads_ = std::make_unique<AdMediation>();
        screens_ = std::make_shared<AdScreenPresenter>();
        ads_->SetPresenter(screens_);
        ads_->onHidden += recorder_.On("hidden");
        ads_->onRewardReceived += recorder_.On("reward");
        ads_->onClicked += recorder_.On("clicked");
        ads_->Initialize();
        // Initializing and loading each get a frame to finish before the next call relies on them.
        harness_.StepFrames(1);
        ads_->LoadRewardedAd("");
        harness_.StepFrames(1);
    }

    // Events from the setup and from showing are dropped, so counts in a test cover only what
    // follows. A failed ASSERT here returns from this helper alone, and the calling test carries
    // on.
    void ShowNow() {
        ads_->ShowRewardedAd("", "daily box");
        harness_.StepFrames(1);
        ASSERT_NE(screens_->ScreenObject(), nullptr);
        recorder_.Clear();
        recorder_.Restart();
    }

    // Declared before ads_ and so destroyed after it: the handlers added to ads_ were made by this
    // recorder.
    testing::Recorder recorder_;
    std::unique_ptr<AdMediation> ads_;
    std::shared_ptr<AdScreenPresenter> screens_;
};

TEST_F(AdScreenTest, CountsDownInRealTimeAndTappingCloseEarlyForfeitsTheReward) {
    ShowNow();
    engine::Object* screen = screens_->ScreenObject();
    EXPECT_EQ(TextOf(screen, "Countdown"), "Reward in 5 s");
    EXPECT_NE(TextOf(screen, "Advertisement/Label").find("daily box"), std::string::npos);
    engine::Time::SetScale(0);  // the countdown runs on real time, also in a paused game
    // With the scale at 0 only real time moves: 5 s less 2 s leaves the 3 s expected below.
    harness_.StepSeconds(2.0);
    EXPECT_EQ(TextOf(screen, "Countdown"), "Reward in 3 s");
    Tap(screens_->CloseButton());
    harness_.StepFrames(2);
    EXPECT_EQ(screens_->ScreenObject(), nullptr);
    // One entry in all, so no "reward" came before "hidden".
    EXPECT_EQ(recorder_.Seen().size(), 1u);
    EXPECT_EQ(recorder_.Seen()[0].substr(0, 7), "hidden@");
    // The scale is set through a static call and not on the fixture, so the test puts it back
    // itself.
    engine::Time::SetScale(1);
}

TEST_F(AdScreenTest, ClosingAfterTheCountdownPaysAndTheAdvertisementAreaCountsAClick) {
    ShowNow();
    Tap(screens_->AdvertisementButton());
    harness_.StepSeconds(5.0);
    EXPECT_EQ(TextOf(screens_->ScreenObject(), "Countdown"), "Reward earned");
    EXPECT_TRUE(screens_->Countdown()->Earned());
    ASSERT_TRUE(screens_->CloseButton()->Press());  // invoked from code, as a tap does
    harness_.StepFrames(1);
    // The count guards the indexing below, which also fixes the order: the click, then the reward,
    // then the hiding.
    ASSERT_EQ(recorder_.Seen().size(), 3u);
    EXPECT_EQ(recorder_.Seen()[0].substr(0, 8), "clicked@");
    EXPECT_EQ(recorder_.Seen()[1].substr(0, 7), "reward@");
    EXPECT_EQ(recorder_.Seen()[2].substr(0, 7), "hidden@");
    harness_.StepFrames(1);
    EXPECT_EQ(engine::Object::FindFirstOfType<AdScreen>(), nullptr);
}

TEST_F(AdScreenTest, TheScreenTakesTheTapsMeantForTheGameBelowAndGoesWithItsSdk) {
    engine::Canvas* game = screenkit::MakeOverlay("GameScreen", ScreenStyle{"UI_0", 0});
    engine::Button* below = screenkit::MakeButton(game->Owner(), "Below", "Below", {0, -720}, {520, 150});
    int clicks = 0;
    below->onClick.Add([&] { ++clicks; });
    ShowNow();
    EXPECT_EQ(screens_->ScreenObject()->GetComponent<engine::Canvas>()->SortingLayerName(), "UI_6");
    Tap(screens_->CloseButton());
    EXPECT_EQ(clicks, 0);
    // The same button answers once the advertisement is closed, so the zero above was not due to a
    // dead button.
    Tap(below);
    EXPECT_EQ(clicks, 1);

    ads_->LoadRewardedAd("");
    harness_.StepFrames(1);
    ShowNow();
    // The fixture still holds the presenter through screens_, so it can be asked for its screen
    // after the mediation is gone.
    ads_.reset();
    harness_.StepFrames(1);
    EXPECT_EQ(screens_->ScreenObject(), nullptr);
}

}  // namespace
}  // namespace platform
