// The skill bonus offer: the greeting typed at its pace and sped up by a tap, the offer of the
// chapter's bonus skill at level 1, the skill only for a watched ad, and the speed given back.
#include <gtest/gtest.h>

#include <string>

#include "RouletteTestWorld.h"
#include "battle/hud/Pop_SkillBonus.h"
#include "battle/hud/roulette/UISlotSkill.h"
#include "data/rules/RulesPresenter.h"
#include "engine/io/HttpFake.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Button.h"
#include "foundation/Port.h"
#include "foundation/StringEx.h"
#include "platform/PlatformServices.h"
#include "services/ConnectivityChecker.h"
#include "ui/behaviour/UICloseTimer.h"
#include "ui/text/UIText.h"

namespace {

using UI::Pop_SkillBonus;

// 25 characters, Hangul included, so the pace counts characters and not bytes.
const std::string kGreeting = "안녕하세요 용사님, 스킬을 하나 드릴게요!!!";

class SkillBonusTest : public roulettetest::RouletteWorld {
protected:
    SkillBonusTest() {
        lang = [](std::string_view id) {
            return id.substr(0, 15) == "skill_bonus_msg" ? kGreeting : std::string(id);
        };
        UseSkills({{"bonus"}, {"plain"}}, {"plain"});
    }

    Pop_SkillBonus* OpenOffer() { return dynamic_cast<Pop_SkillBonus*>(Pop_SkillBonus::Open()); }
    // Taps through the greeting to the offer.
    void ToOffer(Pop_SkillBonus* popup) {
        ASSERT_TRUE(harness.StepUntil(200, [popup] { return !popup->isTalking; }));
        popup->btnMsgBox->Press();
        ASSERT_TRUE(popup->adBtn->Owner()->ActiveSelf());
    }
    // A tap on the ad button with the network answering and the ad ending with `result`.
    void WatchAd(Pop_SkillBonus* popup, eResult result) {
        popup->adBtn->Press();
        checker->Answer(true);
        ads->Answer(result);
        harness.StepFrames(1);
    }
};

TEST_F(SkillBonusTest, TheGreetingTakesFourHundredthsOfASecondPerCharacterAndATapSpeedsItUp) {
    ASSERT_EQ(engine::Utf8Length(kGreeting), 25u);
    Pop_SkillBonus* popup = OpenOffer();
    ASSERT_NE(popup, nullptr);
    harness.StepSeconds(0.95);
    EXPECT_TRUE(popup->isTalking);
    harness.StepSeconds(0.1);
    EXPECT_FALSE(popup->isTalking);
    EXPECT_EQ(popup->txtMsg->text(), kGreeting);
    EXPECT_TRUE(popup->fingerHolder->Owner()->ActiveSelf()) << "one more message is due";

    Pop_SkillBonus* again = OpenOffer();
    harness.StepSeconds(0.2);
    again->btnMsgBox->Press();
    EXPECT_TRUE(again->isTalking) << "the tap hurries the typing, it does not skip it";
    EXPECT_FALSE(again->adBtn->Owner()->ActiveSelf());
    harness.StepSeconds(0.1);  // 0.8 s of typing left at ten times the pace
    EXPECT_FALSE(again->isTalking);
}

TEST_F(SkillBonusTest, TheOfferShowsTheChaptersBonusSkillAtLevelOneThenTheAdAndTheDelayedClose) {
    Pop_SkillBonus* popup = OpenOffer();
    EXPECT_EQ(popup->skill, "bonus");
    EXPECT_EQ(popup->txtSkillName->text(), "bonus_name");
    EXPECT_EQ(popup->skillSlot->txtLv->text(), "Lv.1");
    EXPECT_FALSE(popup->adBtn->Owner()->ActiveSelf());
    ToOffer(popup);
    EXPECT_EQ(popup->msgStep, 0);
    EXPECT_EQ(popup->closeTimer->GetState(), UI::UICloseTimer::State::None);
    harness.StepSeconds(2.1);
    EXPECT_EQ(popup->closeTimer->GetState(), UI::UICloseTimer::State::Appear);
    EXPECT_TRUE(harness.StepUntil(200, [popup] { return !popup->isTalking; }));
    EXPECT_EQ(popup->txtMsg->text(), "bonus_desc");
    popup->btnMsgBox->Press();
    EXPECT_EQ(popup->txtMsg->text(), "bonus_desc") << "no message follows the offer";
}

// Only a watched ad pays: a failed ad or no connection leaves the offer up, and closing it
// gives nothing. The speed comes back in every case.
TEST_F(SkillBonusTest, NoBonusSkillWithoutAdSuccess) {
    struct Case {
        const char* name;
        bool online;
        eResult result;
        bool granted;
    };
    const Case cases[] = {{"failed ad", true, eResult::Failure, false},
                          {"offline", false, eResult::None, false},
                          {"watched", true, eResult::Success, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data().Reset();
        GTimer::In()->SetMode(SpeedMode::x2, true);
        const engine::Ref<Pop_SkillBonus> popup(OpenOffer());
        ASSERT_TRUE(popup);
        EXPECT_EQ(Speed(), SpeedMode::x1);
        popup->btnMsgBox->Press();  // a tap during the greeting does not pay either
        EXPECT_EQ(data().GetLv("bonus"), 0);
        ToOffer(popup.Get());
        ASSERT_TRUE(popup);
        popup->adBtn->Press();
        checker->Answer(c.online);
        if (c.online) ads->Answer(c.result);
        harness.StepFrames(1);
        EXPECT_EQ(data().GetLv("bonus"), c.granted ? 1 : 0);
        EXPECT_EQ(!popup || popup->isClosed, c.granted);
        EXPECT_EQ(Toasts().size(), c.granted ? 1u : 0u);
        if (!c.granted) {
            ASSERT_TRUE(popup);
            EXPECT_TRUE(popup->adBtn->Owner()->ActiveSelf()) << "the offer stays";
            popup->adBtn->Press();
            EXPECT_EQ(checker->pending.size(), 1u) << "and can be tried again";
            checker->Answer(false);
            harness.StepSeconds(2.1);
            popup->btnClose->Press();
            EXPECT_TRUE(!popup || popup->isClosed);
            EXPECT_EQ(data().GetLv("bonus"), 0);
        }
        EXPECT_EQ(Speed(), SpeedMode::x2);
        harness.StepSeconds(6.0);  // the toast goes
    }
}

TEST_F(SkillBonusTest, TheCloseButtonTakesNoTapBeforeItHasAppeared) {
    const engine::Ref<Pop_SkillBonus> popup(OpenOffer());
    ToOffer(popup.Get());
    popup->btnClose->Press();
    ASSERT_TRUE(popup);
    EXPECT_FALSE(popup->isClosed);
    harness.StepSeconds(2.1);
    popup->btnClose->Press();
    EXPECT_TRUE(!popup || popup->isClosed);
}

// The notices the purchase rules show; the rest of the presenter is not used here.
class NoticeRecorder : public RulesPresenter {
public:
    void ShowLoading(float) override { ++loading; }
    void HideLoading() override { --loading; }
    void ShowNotice(const std::vector<std::string>& messages) override {
        notices.insert(notices.end(), messages.begin(), messages.end());
    }
    UIObject* OpenReward(const UI::Pop_OpenRewardParam&, Action) override { return nullptr; }
    UIObject* OpenCardBox(const UI::Pop_CardBoxOpenParam&, Action) override { return nullptr; }
    int loading = 0;
    std::vector<std::string> notices;
};

// The game's own connection check over the platform's, with the check address unreachable: the
// tap on the ad shows "pop_not_connected", no ad starts and no skill is given.
TEST_F(SkillBonusTest, AnUnreachableCheckAddressAnswersNotConnected) {
    engine::HttpFake http(harness.GetRuntime(), [](const std::string&) {
        return engine::HttpResult::Failure("could not connect");
    });
    platform::PlatformSettings settings;
    settings.connectivity.url = "http://unreachable.invalid/ok.txt";
    auto services = std::make_unique<platform::PlatformServices>(settings, &http);
    platform::PlatformServices::SetCurrent(services.get());
    ConnectivityChecker::Install();
    auto presenter = std::make_shared<NoticeRecorder>();
    ScopedPort<RulesPresenter> notices(presenter);

    Pop_SkillBonus* popup = OpenOffer();
    ToOffer(popup);
    popup->adBtn->Press();
    EXPECT_EQ(presenter->loading, 1) << "the wait overlay covers the check";
    harness.StepFrames(5);
    EXPECT_EQ(http.Requests().size(), 1u);
    EXPECT_EQ(presenter->notices, std::vector<std::string>{"pop_not_connected"});
    EXPECT_EQ(presenter->loading, 0);
    EXPECT_TRUE(ads->pending.empty());
    EXPECT_EQ(data().GetLv("bonus"), 0);

    InternetChecker::Install(checker);
    platform::PlatformServices::SetCurrent(nullptr);
    services.reset();
}

// Two taps before any answer: the purchase rules refuse the second, and one ad pays once.
TEST_F(SkillBonusTest, TwoTapsOnTheAdGrantOnce) {
    Pop_SkillBonus* popup = OpenOffer();
    ToOffer(popup);
    popup->adBtn->Press();
    popup->adBtn->Press();
    EXPECT_EQ(checker->pending.size(), 1u) << "one connection check at a time";
    checker->Answer(true);
    ads->Answer(eResult::Success);
    harness.StepFrames(1);
    EXPECT_EQ(data().GetLv("bonus"), 1);
}

TEST_F(SkillBonusTest, AChapterWithoutABonusSkillOffersNothing) {
    UseSkills({{"plain"}}, {"plain"});
    const engine::Ref<Pop_SkillBonus> popup(OpenOffer());
    ASSERT_TRUE(popup);
    harness.StepFrames(2);
    EXPECT_TRUE(!popup || popup->isClosed);
    EXPECT_EQ(Speed(), SpeedMode::x1);
}

}  // namespace
