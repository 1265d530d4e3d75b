// The rewarded-ad offers: the button's guide with a ticket count, its impression and watch events,
// the result that pays and the ones that do not; the timer's game-time countdown with its fill,
// the end at the limit, a failed ad that stops the countdown and keeps the offer tappable, and the
// callbacks a disabled offer forgets.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/rules/AdsManager.h"
#include "data/rules/InternetChecker.h"
#include "data/rules/LogData.h"
#include "data/save/SavedParts.h"
#include "data/save/Tickets.h"
#include "data/save/UserDataMan.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/Port.h"
#include "foundation/StringEx.h"
#include "support/AdDoubles.h"
#include "support/GameWorld.h"
#include "ui/ad/UIADButton.h"
#include "ui/text/RichTxt.h"
#include "ui/toggle/ActiveToggler.h"

namespace {

using Strings = std::vector<std::string>;

using gametest::AnsweredAds;
using gametest::EventLog;
using gametest::OnlineChecker;

// The shipped tables with the offer countdown at 10 s.
Tables::TableMan::TextSource TenSecondOffers() {
    // Wraps the normal resource load, so every other table comes through as loaded. The limit is
    // swapped by plain text search, which needs the key, its spacing and the 5 exactly as spelled
    // here. If they are not found, the table passes unchanged and the timer tests run on whatever
    // limit it holds.
    return [](std::string_view path) -> engine::ResourceResult<std::string> {
        engine::ResourceResult<std::string> text = engine::Resources::LoadText(path);
        if (path == "Tables/Rules" && text) {
            const std::string key = "\"openReward2XLimitTime\": 5";
            const size_t at = text->find(key);
            if (at != std::string::npos) text->replace(at, key.size(), "\"openReward2XLimitTime\": 10");
        }
        return text;
    };
}

// Puts the rich label and the engine text it writes to on one object and links them by hand, as
// nothing else here fills in textUI.
UI::UIText* Label(engine::Object* parent) {
    engine::Object* object = engine::Object::Create("Text", parent);
    auto* label = object->AddComponent<UI::RichTxt>();
    label->textUI = object->AddComponent<engine::Text>();
    return label;
}

class AdOffersTest : public gametest::GameWorld<gametest::ScopedTables, gametest::ScopedSave> {
protected:
    // The table source goes to the base class, so the altered limit is in force before any test
    // body makes an offer.
    AdOffersTest() : GameWorld(engine::testing::HarnessOptions{}, TenSecondOffers()) {}

    // An offer object: the toggle shows the body, which holds the tap area and the texts.
    template <class Offer>
    Offer* Make() {
        engine::Object* root = engine::Object::Create("Offer");
        engine::Object* body = engine::Object::Create("Body", root);
        // The components join an active object, so their first enable may come before the fields
        // below are set. The off and on at the end makes up for that.
        auto* toggle = root->AddComponent<UI::ActiveToggler>();
        toggle->AddGroup(body);
        // Kept in the fixture as well, so button is the tap area of the offer made last.
        button = body->AddComponent<engine::Button>();
        auto* offer = root->AddComponent<Offer>();
        offer->toggle = toggle;
        offer->btn = button;
        offer->txtGuide = Label(body);
        // The body starts hidden, then the root is switched off and on so that the offer's enable
        // hook runs with toggle, button and guide in place. Without this cycle the tests would not
        // see what enabling does to a wired offer.
        body->SetActive(false);
        root->SetActive(false);
        root->SetActive(true);
        return offer;
    }
    // Gives a callback that adds its word to seen, so a test can check which callbacks ran, how
    // often and in what order. It holds a pointer to the fixture and its own copy of the word.
    engine::Delegate<void()> Note(std::string what) {
        return [this, what] { seen.push_back(what); };
    }

    // The doubles must stand above the ports: members are built in the order declared and
    // destroyed in reverse, so each port is given a live double and goes away before the fixture's
    // own pointer to it does.
    std::shared_ptr<AnsweredAds> ads = std::make_shared<AnsweredAds>();
    std::shared_ptr<OnlineChecker> checker = std::make_shared<OnlineChecker>();
    std::shared_ptr<EventLog> log = std::make_shared<EventLog>();
    ScopedPort<AdsManager> adsPort{ads};
    ScopedPort<InternetChecker> checkerPort{checker};
    ScopedPort<LogDispatch> logPort{log};
    engine::Button* button = nullptr;
    Strings seen;
};

TEST_F(AdOffersTest, TheButtonPaysOnlyAWatchedAdAndSaysSo) {
    UI::UIADButton* offer = Make<UI::UIADButton>();
    EXPECT_FALSE(offer->IsShown()) << "hidden on enable without AppearOnStart";
    offer->Appear(Note("paid"), Contents::Buy_Energy);
    EXPECT_TRUE(offer->IsShown());
    EXPECT_EQ(offer->txtGuide->text(), StringEx::ToLang("common05"));
    EXPECT_EQ(log->events, Strings{"AD_Impression/Buy_Energy"});

    // Both refusals run on the same offer, one after the other, so the second also shows that the
    // first left it tappable.
    const struct {
        const char* label;
        bool online;
        eResult result;
    } refused[] = {{"offline", false, eResult::None}, {"failed", true, eResult::Failure}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.label);
        checker->online = c.online;
        button->Press();
        ads->Answer(c.result);
        EXPECT_TRUE(seen.empty());
        EXPECT_TRUE(offer->IsShown()) << "the offer stays";
    }
    checker->online = true;
    button->Press();
    ads->Answer(eResult::Success);
    EXPECT_EQ(seen, Strings{"paid"});
    EXPECT_FALSE(offer->IsShown());
    // One watch event after three presses: the two refused tries logged none, and they did not
    // repeat the impression either.
    EXPECT_EQ(log->events, (Strings{"AD_Impression/Buy_Energy", "AD_Watch_RV/Buy_Energy"}));
}

TEST_F(AdOffersTest, TheGuideCountsTheTicketAndAGivenGuideWins) {
    UI::UIADButton* offer = Make<UI::UIADButton>();
    offer->ticketKind = UserData::TicketKind::energyAdRefill;
    offer->Appear(nullptr, Contents::Buy_Energy);
    EXPECT_EQ(offer->txtGuide->text(), StringEx::ToLang("common05") + " 3/3");
    // Spends one of the three tickets, so the next Appear has to read the count anew and show 2/3.
    // The given guide replaces only the wording; the count is still added behind it.
    ASSERT_TRUE(UserDataMan::data().tickets()->Use(UserData::TicketKind::energyAdRefill, UserData::Ticket::NowJs(), 0));
    offer->Appear(nullptr, Contents::Buy_Energy, "watch");
    EXPECT_EQ(offer->txtGuide->text(), "watch 2/3");
}

TEST_F(AdOffersTest, ADisabledButtonForgetsItsAction) {
    UI::UIADButton* offer = Make<UI::UIADButton>();
    offer->Appear(Note("paid"), Contents::Buy_Energy);
    // The press leaves a request open, and the offer is disabled before the answer comes. The late
    // success must then find no action to run.
    button->Press();
    offer->Owner()->SetActive(false);
    ads->Answer(eResult::Success);
    EXPECT_TRUE(seen.empty());
}

TEST_F(AdOffersTest, TheTimerCountsDownOnGameTimeAndEndsHalfASecondAfterItsLimit) {
    UI::UIAdTimer* offer = Make<UI::UIAdTimer>();
    // The time label and fill are wired after Make but before Appear, which writes both at once:
    // the full 10 and a fill of 1 are checked before any time is stepped.
    offer->txtLeftTime = Label(offer->Owner());
    engine::Object* fill = engine::Object::Create("Fill", offer->Owner());
    offer->imgLeftTime = fill->AddComponent<engine::Image>();
    EXPECT_FALSE(offer->IsShown()) << "hidden when made";

    offer->Appear(Note("paid"), Contents::LuckyBox, Note("timeEnd"));
    EXPECT_TRUE(offer->IsShown());
    EXPECT_EQ(offer->txtGuide->text(), StringEx::ToLang("common35"));
    EXPECT_EQ(offer->txtLeftTime->text(), "10" + StringEx::ToLang("2050"));
    EXPECT_FLOAT_EQ(offer->imgLeftTime->FillAmount(), 1.0f);
    // Of the 3.0 s stepped, 2.5 s count, which leaves 7.5 s. The label drops the fraction and
    // shows 7, while the fill keeps it: 7.5 / 10 = 0.75.
    harness.StepSeconds(3.0);
    EXPECT_EQ(offer->txtLeftTime->text(), "7" + StringEx::ToLang("2050")) << "10 s less the 2.5 s counted";
    EXPECT_NEAR(offer->imgLeftTime->FillAmount(), 0.75f, 0.01f);
    // Twenty seconds is well past the limit, so a countdown on real time would end here.
    engine::Time::SetScale(0.0f);
    harness.StepSeconds(20.0);
    EXPECT_TRUE(seen.empty()) << "game time stands still at time scale 0";
    engine::Time::SetScale(1.0f);
    // Scaled time now totals 3.0 + 7.4 = 10.4 s, just short of the end at 10.5 s. The next 0.2 s
    // makes 10.6 s and crosses it.
    harness.StepSeconds(7.4);
    EXPECT_TRUE(seen.empty());
    harness.StepSeconds(0.2);
    EXPECT_EQ(seen, Strings{"timeEnd"});
    EXPECT_EQ(offer->state, UI::UIAdTimer::State::end);
    EXPECT_FALSE(offer->IsShown());
    button->Press();
    EXPECT_TRUE(ads->pending.empty()) << "an ended offer asks for nothing";
}

TEST_F(AdOffersTest, AFailedAdStopsTheTimerAndLeavesItTappable) {
    UI::UIAdTimer* offer = Make<UI::UIAdTimer>();
    offer->Appear(Note("paid"), Contents::LuckyBox, Note("timeEnd"));
    harness.StepSeconds(2.0);
    button->Press();
    ads->Answer(eResult::Failure);
    EXPECT_FALSE(offer->IsCounting());
    // Together with the first 2 s this is far beyond 10.5 s, so a countdown still running would
    // have noted timeEnd.
    harness.StepSeconds(20.0);
    EXPECT_TRUE(seen.empty()) << "no time end once stopped";
    EXPECT_TRUE(offer->IsShown());
    button->Press();
    ads->Answer(eResult::Success);
    EXPECT_EQ(seen, Strings{"paid"});
    EXPECT_EQ(offer->state, UI::UIAdTimer::State::end);
    // The failed try adds no watch event, and the second press does not count as a new impression.
    EXPECT_EQ(log->events, (Strings{"AD_Impression/LuckyBox", "AD_Watch_RV/LuckyBox"}));
}

TEST_F(AdOffersTest, ADisabledTimerStopsAndForgetsBothCallbacks) {
    UI::UIAdTimer* offer = Make<UI::UIAdTimer>();
    offer->Appear(Note("paid"), Contents::LuckyBox, Note("timeEnd"));
    // The disable comes with both an open ad request and a running countdown, so each callback has
    // its own way to fire late.
    button->Press();
    offer->Owner()->SetActive(false);
    ads->Answer(eResult::Success);
    // Long enough for the 10 s limit and its extra half second to have passed.
    harness.StepSeconds(12.0);
    EXPECT_TRUE(seen.empty());
}

}  // namespace
