// The self-closing popups: one notice at a time with its own full time, its unscaled fade against
// its game-time close, taps passing through it, the whole-second countdown, alerts and short messages.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Sprite.h"
#include "engine/render/View.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventSystem.h"
#include "foundation/StringEx.h"
#include "support/LangTexts.h"
#include "ui/UIIDEx.h"
#include "ui/UITestScreens.h"
#include "ui/notice/NoticeTemplates.h"
#include "ui/notice/Pop_Alert.h"
#include "ui/notice/Pop_Notice.h"
#include "ui/notice/Pop_NoticeDelay.h"
#include "ui/notice/ShortMsg.h"
#include "ui/text/UIText.h"

namespace {

using UI::Pop_Notice;

// Opens popups on the game canvas with the notice templates registered. Pop_Pause is there as a
// screen to lie underneath a notice.
class NoticeTest : public uitest::UIFixture {
protected:
    NoticeTest() : UIFixture({UIID::Pop_Pause}) {
        TemplateRegistry::Register(engine::Templates::Get(), "ui-notice", UI::NoticeTemplates::List());
    }
    ~NoticeTest() override {
        // Some tests double or stop the clock, and the popups close on game time, so a scale left
        // behind would shift the timing of later tests.
        engine::Time::SetScale(1.0f);
    }

    static float Alpha(const Pop_Notice* notice) { return notice->canvasGroup->Alpha(); }
    // A missing list means that no notice is open.
    int OpenNotices() const {
        const auto* list = game->GetOpenedList(UIID::Pop_Notice);
        return list ? static_cast<int>(list->size()) : 0;
    }
};

TEST_F(NoticeTest, TwoNoticesInOneFrameShowOnlyTheSecondForAFullTwoSeconds) {
    Pop_Notice* first = Pop_Notice::SetMsg({"first"})->Open();
    ASSERT_NE(first, nullptr);
    // The first notice is 1.5 s old when two more open in the same frame. If the last one
    // inherited the old timer, it would close after another 0.5 s.
    harness.StepSeconds(1.5);
    Pop_Notice* lateFirst = Pop_Notice::SetMsg({"again"})->Open();
    Pop_Notice* second = Pop_Notice::SetMsg({"second"})->Open();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(OpenNotices(), 1);
    EXPECT_EQ(game->GetLastOpened(UIID::Pop_Notice), second);
    // The canvas may hand the same recycled object to both calls. In that case lateFirst is the
    // open notice itself, so it is required to be closed only when the two pointers differ.
    EXPECT_FALSE(lateFirst != second && game->IsOpened(lateFirst));
    EXPECT_EQ(second->uiTxt->text(), "second\n");
    EXPECT_FLOAT_EQ(Alpha(second), 1.0f) << "a recycled instance starts opaque again";

    // Checks just before and just after the full duration: open at 1.9 s, closed at 2.1 s.
    harness.StepSeconds(1.9);
    EXPECT_TRUE(game->IsOpened(second)) << "its own 2 s, not what was left of the first";
    harness.StepSeconds(0.2);
    EXPECT_FALSE(game->IsOpened(second));
    EXPECT_FLOAT_EQ(Alpha(second), 0.0f) << "the close completes the fade";
    EXPECT_TRUE(game->IsInPool("Game/Pop_Notice", second->Owner()));
}

TEST_F(NoticeTest, LinesEndWithALineBreakAndTheIconFrameShowsOnlyWithAnIcon) {
    const engine::SpritePtr sprite = engine::Sprite::FromBitmap("icon_warning", engine::Bitmap(4, 4));
    struct Case {
        engine::SpritePtr icon;
        bool framed;
    };
    // The case without an icon runs again after the one with an icon, so a frame left switched on
    // by the previous notice would be caught.
    for (const Case& c : {Case{nullptr, false}, Case{sprite, true}, Case{nullptr, false}}) {
        SCOPED_TRACE(c.framed ? "icon" : "no icon");
        Pop_Notice* notice = Pop_Notice::Set(c.icon, {"a", "b", "c"})->Open();
        ASSERT_NE(notice, nullptr);
        // Each line gets its own break, the last one included, so three lines end in three breaks.
        EXPECT_EQ(notice->uiTxt->text(), "a\nb\nc\n");
        EXPECT_EQ(notice->objIconHolder->ActiveSelf(), c.framed);
        if (c.framed) {
            EXPECT_EQ(notice->uiImage->GetSprite(), sprite);
        }
        EXPECT_FLOAT_EQ(notice->noticeParam()->duration, Pop_Notice::kDefaultDuration);
    }
}

// The fade follows real time, the close game time: at double speed the notice closes after 1 s
// while its in-circ fade has barely begun.
TEST_F(NoticeTest, AtDoubleSpeedTheNoticeClosesEarlyWhileStillMostlyOpaque) {
    engine::Time::SetScale(2.0f);
    Pop_Notice* notice = Pop_Notice::Show({"fast"});
    // At double speed 0.9 real seconds are 1.8 s of game time, just short of the 2 s close. The
    // next step brings it to 1.1 real seconds, or 2.2 s of game time.
    harness.StepSeconds(0.9);
    EXPECT_TRUE(game->IsOpened(notice));
    EXPECT_GT(Alpha(notice), 0.8f);
    harness.StepSeconds(0.2);
    EXPECT_FALSE(game->IsOpened(notice));
}

TEST_F(NoticeTest, ANoticeNeverTakesATapWhileShownFadedOrHeldByAStoppedClock) {
    // The screen below carries an image, so a tap that passes through the notice has something to
    // land on.
    UIObject* below = game->Open(UIID::Pop_Pause);
    below->Owner()->AddComponent<engine::Image>();
    Pop_Notice* notice = Pop_Notice::Show({"pass"});
    // Even a layout whose panel would take hits lets the tap through.
    notice->Owner()->Find("Panel")->GetComponent<engine::Image>()->SetRaycastTarget(true);
    engine::PointerEventSystem& pointer = harness.GetView()->Pointer();
    const glm::vec2 centre(engine::Screen::kDefaultWidth / 2.0f, engine::Screen::kDefaultHeight / 2.0f);

    engine::Time::SetScale(0.0f);
    // The waits add up to 0, 1 and 3.5 real seconds, so the tap is tried on a notice that is
    // fresh, older and fully faded. None of it is game time, so the notice stays open throughout.
    for (double wait : {0.0, 1.0, 2.5}) {
        SCOPED_TRACE(wait);
        harness.StepSeconds(wait);
        EXPECT_TRUE(game->IsOpened(notice)) << "a stopped clock holds the close";
        const auto hit = pointer.Raycast(centre);
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->object.Get(), below->Owner());
    }
    EXPECT_FLOAT_EQ(Alpha(notice), 0.0f) << "the fade ran on real time";
    engine::Time::SetScale(1.0f);
    // The close timer has made no progress while the clock stood still, so the notice needs its
    // full 2 s from here; 2.1 s is just past that.
    harness.StepSeconds(2.1);
    EXPECT_FALSE(game->IsOpened(notice));
}

TEST_F(NoticeTest, TheCountdownShowsWholeSecondsAndClosesOnTheStepThatReachesZero) {
    // Replaces the texts by their id and a slot for the number, so the checks do not depend on the
    // wording of a language.
    gametest::ScopedLangTexts<> texts([](std::string_view id) { return std::string(id) + ":{0}"; });
    struct Case {
        float delay;
        std::vector<std::string> shown;  // at 0.5, 1.5 and 2.5 s
    };
    // The display drops the fraction: 2.5 shows as 2, then 1.5 as 1 and 0.5 as 0. Both delays end
    // on the third one-second step, where 3 reaches 0 and 2.5 reaches -0.5, so the close must
    // accept values below zero.
    const Case cases[] = {{3.0f, {"3", "2", "1"}}, {2.5f, {"2", "1", "0"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delay);
        auto param = std::make_shared<UI::Pop_NoticeDelay::Param>();
        param->delay = c.delay;
        auto* popup = dynamic_cast<UI::Pop_NoticeDelay*>(UIIDEx::Open(UIID::Pop_NoticeDelay, param));
        ASSERT_NE(popup, nullptr);
        // The popup is destroyed on closing, so the raw pointer may be used only while this
        // reference still holds.
        const engine::Ref<UI::Pop_NoticeDelay> ref(popup);
        harness.StepSeconds(0.5);
        for (size_t i = 0; i < c.shown.size(); ++i) {
            if (i > 0) harness.StepSeconds(1.0);
            ASSERT_TRUE(ref);
            EXPECT_EQ(popup->txtLeftTime->text(), popup->langId + ":" + c.shown[i]);
        }
        // The last text was read at 2.5 s; this goes to 2.9 s and the next step to 3.1 s, on
        // either side of the third tick.
        harness.StepSeconds(0.4);
        ASSERT_TRUE(ref) << "still open just before the third step";
        harness.StepSeconds(0.2);
        EXPECT_FALSE(ref) << "closed and destroyed on the third step";
        // The popup counts in the object the caller passed in, so a parameter cannot be reused for
        // a second popup without setting its delay again.
        EXPECT_FLOAT_EQ(param->delay, c.delay - 3.0f) << "counted down in the caller's parameter";
    }
}

TEST_F(NoticeTest, AlertsShowTheirTextAndFadeEachByItself) {
    UI::Pop_Alert* a = UI::Pop_Alert::Show("데이터리셋");
    // Starts the alerts one second apart, so the first is gone at 2.1 s while the second, then 1.1
    // s old, is still there. Unlike notices, a new alert does not replace the one before it.
    harness.StepSeconds(1.0);
    UI::Pop_Alert* b = UI::Pop_Alert::Show("second");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->text->text(), "데이터리셋");
    EXPECT_FLOAT_EQ(b->canvasGroup->Alpha(), 1.0f);
    // References are needed because the alerts are destroyed when they end, and the raw pointers
    // would dangle.
    const engine::Ref<UI::Pop_Alert> first(a), second(b);
    harness.StepSeconds(1.1);
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    harness.StepSeconds(1.0);
    EXPECT_FALSE(second);

    // A null parameter gives an empty text, and one that is not a text gives its type name.
    EXPECT_EQ(UI::Pop_Alert::ToText(nullptr), "");
    EXPECT_EQ(UI::Pop_Alert::ToText(std::make_shared<UI::Pop_NoticeDelay::Param>()),
              "UI.Pop_NoticeDelay.Param");
}

TEST_F(NoticeTest, AShortMessageHidesAnEmptySubtitleAndSurvivesACloseAllKeepingConst) {
    UI::ShortMsg* withSub = UI::ShortMsg::Set("title", "sub")->Open();
    ASSERT_NE(withSub, nullptr);
    EXPECT_TRUE(withSub->textSubtitle->Owner()->ActiveSelf());
    withSub->Close();

    // The number selects the overload without a subtitle and sets how long the message holds. With
    // a hold of 1 s it is fading at 1.2 s and gone at 1.4 s.
    UI::ShortMsg* msg = UI::ShortMsg::Set("title", 1.0f)->Open();
    ASSERT_NE(msg, nullptr);
    EXPECT_EQ(msg->textTitle->text(), "title");
    EXPECT_FALSE(msg->textSubtitle->Owner()->ActiveSelf());
    const engine::Ref<UI::ShortMsg> ref(msg);
    // The flag spares this message, so it stays open and its timing runs on undisturbed.
    game->CloseAll(true);
    EXPECT_TRUE(game->IsOpened(msg));
    harness.StepSeconds(1.2);
    ASSERT_TRUE(ref);
    EXPECT_LT(msg->cg->Alpha(), 1.0f) << "fading after its hold";
    harness.StepSeconds(0.2);
    EXPECT_FALSE(ref);
}

}  // namespace
